// The nerve-conduction lesson: what the recorder shows at every position of the zone for each electrode
// arrangement, the step-by-step explanation, the speed of the automatic run, and the keys at each stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "orris/testkit.h"

namespace {

using orris::testkit::Run;
using orris::testkit::run;
using orris::testkit::seenPixel;
using orris::testkit::Snapshot;

struct Arrangement {
    const char* a;  // the answers: 1 outside, 2 inside
    const char* b;
    bool aInside, bInside;
};
constexpr Arrangement kArrangements[] = {
    {"1", "1", false, false},
    {"1", "2", false, true},
    {"2", "1", true, false},
    {"2", "2", true, true},
};
constexpr int kColumnA = 26, kColumnB = 54;

// Physiology, in mV. The membrane potential (inside against outside) is about −70 at rest and about +30 where
// the excitation is; outside, the excited spot is slightly negative to the resting surface. An electrode
// inside reads the outside potential plus the membrane potential.
constexpr double kResting = -70, kExcited = 30, kOutsideDip = -1;
double electrode(bool inside, bool excited) {
    return (excited ? kOutsideDip : 0) + (inside ? (excited ? kExcited : kResting) : 0);
}
// What the recorder reads, A against B, with the zone at text column x: the entry for x is made as the zone
// reaches the electrode there.
double reading(const Arrangement& a, int x) {
    return electrode(a.aInside, x == kColumnA) - electrode(a.bInside, x == kColumnB);
}
// The graph is scaled so that the largest reading of a pass is 50 px; A negative is drawn below the zero line.
int expectedPixels(const Arrangement& a, int x) {
    double largest = 0;
    for (int at : {6, kColumnA, kColumnB}) largest = std::max(largest, std::abs(reading(a, at)));
    return static_cast<int>(std::lround(-reading(a, x) * 50 / largest));
}
int sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The needle: 1 tilted left (A negative), −1 tilted right, 0 upright; from where it crosses y = 58.
int needle(const Snapshot& s) {
    int sum = 0, n = 0;
    for (int x = 300; x <= 340; ++x)
        if (s.pixel(x, 58) == 15) sum += x - 320, ++n;
    if (n == 0 || n > 3) return 99;
    return sign(-sum);
}

// The trace's pixels (colour 7) under the graph between x0 and x1, as offsets from the zero line.
std::vector<int> trace(const Snapshot& s, int x0, int x1) {
    std::vector<int> ys;
    for (int x = x0; x <= x1; ++x)
        for (int y = 240; y <= 380; ++y)
            if (s.pixel(x, y) == 7) ys.push_back(y - 310);
    return ys;
}

bool startsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

std::string keys(const std::string& key, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "key " + key + "\n";
    return s;
}

std::string choose(const Arrangement& a) { return std::string("key ") + a.a + "\nkey " + a.b + "\nkey ENTER\n"; }

TEST(Impulse, TheRecorderShowsThePhysiologyAtEveryPosition) {
    for (const Arrangement& a : kArrangements) {
        // One snapshot at each step's key read: the zone stands at x, the needle and graph show x − 2.
        std::string script = choose(a);
        for (int n = 0; n <= 36; ++n) script += "snap s" + std::to_string(n) + "\nkey LEFT\n";
        const auto r = run("impulse", script);
        ASSERT_EQ(r.status, 0) << r.errors;
        const std::string which = std::string("A ") + a.a + ", B " + a.b + ": ";
        EXPECT_EQ(needle(r.snap("s0")), 99) << which << "no needle before the first step";
        for (int n = 1; n <= 36; ++n) {
            const int x = 4 + 2 * n;
            EXPECT_EQ(needle(r.snap("s" + std::to_string(n))), sign(expectedPixels(a, x))) << which << "needle at " << x;
        }
        const auto pass = r.snap("s35");
        const int rest = expectedPixels(a, 6);
        for (int x = 6; x <= 74; x += 2) {
            const int expected = expectedPixels(a, x);
            if (x != kColumnA && x != kColumnB) {
                EXPECT_EQ(trace(pass, 8 * x, 8 * x), std::vector<int>{expected}) << which << "graph at " << x;
                continue;
            }
            const auto ys = trace(pass, 8 * x - 8, 8 * x + 8);
            ASSERT_FALSE(ys.empty()) << which << x;
            if (std::abs(expected - rest) < 3) {
                // Too small a change to show: the trace goes on flat.
                for (int y : ys) EXPECT_EQ(y, rest) << which << "flat at " << x;
                continue;
            }
            // A spike from the resting level out to the reading and back, crossing zero if the reading does.
            const int tip = expected > rest ? *std::max_element(ys.begin(), ys.end())
                                            : *std::min_element(ys.begin(), ys.end());
            EXPECT_NEAR(tip, expected, 7) << which << "spike at " << x;
            EXPECT_EQ(trace(pass, 8 * x + 8, 8 * x + 8), std::vector<int>{rest}) << which << "back at rest after " << x;
        }
        const auto fresh = r.snap("s36");
        EXPECT_EQ(fresh.count(7, 41, 240, 639, 380), 0) << which << "a new pass starts a new graph";
        EXPECT_EQ(r.events("beep").size(), 2u) << which << "a beep as the zone reaches each electrode";
    }
}

// The explanation row: "電極Ａは ＋  電極Ｂは －  -->  電極Ａの電位は ＋". With both electrodes on one side each
// shows the charge on its side of the membrane; with one inside, the outside one is the reference (０) and the
// inside one shows the sign of the membrane potential. A's potential is the sign of the reading.
std::string explanation(const Arrangement& a, int zone) {
    auto mark = [](int v) { return std::string(v > 0 ? "＋" : v < 0 ? "－" : "０"); };
    const bool oneInside = a.aInside != a.bInside, onA = zone == kColumnA, onB = zone == kColumnB;
    auto at = [&](bool inside, bool excited) {
        if (inside) return sign(electrode(true, excited) - electrode(false, excited));
        return oneInside ? 0 : (excited ? -1 : 1);
    };
    return "     電極Ａは " + mark(at(a.aInside, onA)) + "  電極Ｂは " + mark(at(a.bInside, onB)) +
           "  -->  電極Ａの電位は " + mark(-sign(expectedPixels(a, zone)));
}

TEST(Impulse, StepByStepExplainsEachStepAndLeavesNothingBehind) {
    const std::string passing = "     興奮の通過によって、電位はもとの状態にすぐに戻ります。";
    for (const Arrangement& a : kArrangements) {
        // Enter at the read of the step with the zone at 26; then space steps on, each step's read taking a
        // key the run ignores so that the snapshot shows the next step's explanation.
        std::string script = choose(a) + keys("LEFT", 10) + "key ENTER\nsnap m26\n";
        for (int x = 28; x <= 56; x += 2) script += "key SPACE\nkey LEFT\nsnap m" + std::to_string(x) + "\n";
        script += "key ENTER\nsnap auto\n";
        const auto r = run("impulse", script);
        ASSERT_EQ(r.status, 0) << r.errors;
        const std::string which = std::string("A ") + a.a + ", B " + a.b + ": ";
        const bool oneInside = a.aInside != a.bInside;
        for (int x : {26, 28, 30, 54, 56}) {
            const auto s = r.snap("m" + std::to_string(x));
            // The step with the zone at x explains the excitation reaching the electrode at x − 2.
            const int zone = x == kColumnA + 2 ? kColumnA : x == kColumnB + 2 ? kColumnB : 6;
            EXPECT_EQ(s.row(21), explanation(a, zone)) << which << x;
            const std::string note = s.row(22);
            if (!oneInside) {
                EXPECT_EQ(note, zone == 6 ? "" : passing) << which << x;
            } else if (zone == 6) {
                EXPECT_NE(note.find("－７０ｍＶ"), std::string::npos) << which << x << ": " << note;
            } else {
                const bool insideExcited = zone == kColumnA ? a.aInside : a.bInside;
                EXPECT_NE(note.find(insideExcited ? "＋３０ｍＶ" : "ほとんど変わりません"), std::string::npos)
                    << which << x << ": " << note;
            }
            EXPECT_EQ(s.row(23), "現在は手動モードです。モード変更:ﾘﾀｰﾝｷｰ  次のｽﾃｯﾌﾟ:ｽﾍﾟｰｽｷｰ") << which << x;
            EXPECT_EQ(s.attribute(0, 23), 'e');
            EXPECT_EQ(s.attribute(22, 23), '7');
        }
        EXPECT_EQ(r.snap("m28").attribute(5, 22), '6');
        // Enter at the step with the zone on B returns to the automatic run: the explanation goes, all of it.
        const auto back = r.snap("auto");
        EXPECT_EQ(back.row(21), "") << which;
        EXPECT_EQ(back.row(22), "") << which;
        EXPECT_EQ(back.row(23), "現在は自動モードです。モード変更:ﾘﾀｰﾝｷｰ  速さ調節↑↓      再開始:TAB  終了:ESC") << which;
    }
}

TEST(Impulse, TheQuestionLeavesTheGraphClear) {
    // The first question row stands where the graph goes: it goes before the graph is drawn.
    const auto r = run("impulse", "snap asked\nkey 2\nkey 1\nsnap ready\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.snap("asked").row(16).find("電位の変化を考えましょう"), std::string::npos);
    for (int row : {16, 18, 19}) EXPECT_EQ(r.snap("ready").row(row), "") << "row " << row << " over the graph";
}

// Kana, kanji or Japanese punctuation in a row (UTF-8 lead bytes 0xE3 to 0xE9: U+3000 to U+9FFF).
bool hasJapanese(const std::string& row) {
    return std::any_of(row.begin(), row.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0xE3 && b <= 0xE9;
    });
}

TEST(Impulse, InEnglishTheStepsReadWholeAndTheLabelsStandBesideTheirWires) {
    // A outside, B inside: at 26 A is the reference and B shows the resting potential; at 28 the zone has passed A.
    const std::string script = choose(kArrangements[1]) + keys("LEFT", 10) + "key ENTER\nsnap m26\nkey SPACE\nkey LEFT\nsnap m28\n";
    const auto r = run("impulse", script, {{"ORRIS_LANG", "en"}});
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.events("caption").at(0).get("text"), "Conduction of excitation in a neuron  IMPULSE Ver1.2");
    const auto m26 = r.snap("m26");
    for (int row = 0; row < 24; ++row) EXPECT_FALSE(hasJapanese(m26.row(row))) << row << ": " << m26.row(row);
    EXPECT_EQ(m26.row(21), "     At A: 0    At B: －   -->  potential of A: ＋") << "the signs filled into the sentence";
    EXPECT_NE(m26.row(22).find("-70 mV (resting potential)"), std::string::npos);
    EXPECT_EQ(r.snap("m28").row(21), "     At A: 0    At B: －   -->  potential of A: ＋");
    // The longer English labels end just left of the electrodes' wires (columns 26 and 54); the recorder's name
    // stands over its dial and the electrodes' above the wires that join them to it (y 70, row 3).
    EXPECT_EQ(m26.row(5).find("outside"), 19u);
    EXPECT_EQ(m26.row(5).find("inside"), 48u);
    EXPECT_EQ(m26.row(1).find("Recorder"), 36u);
    EXPECT_EQ(m26.row(2).find("Electrode A"), 15u);
    EXPECT_EQ(m26.row(2).find("Electrode B"), 44u);
    EXPECT_EQ(m26.row(3).find_first_not_of(' '), 59u) << "nothing on the wires but the note's box: " << m26.row(3);
    for (int x : {208, 432})
        for (int y = 90; y < 108; ++y) EXPECT_EQ(seenPixel(r, "m26", x, y), 15) << "the wire at " << x << ", " << y;
}

// The automatic run's waits per step, in ticks, after each of `presses` in turn (after `upsFirst` presses of
// ↑), read off the virtual clock between the steps' key reads. The first step, at the starting wait of 40
// ticks, tells what drawing a step adds.
std::vector<int> waits(const std::vector<std::string>& presses, int upsFirst = 0) {
    std::string script = choose(kArrangements[0]) + "snap c0\nkey LEFT\nsnap c1\n" + keys("UP", upsFirst);
    for (std::size_t n = 0; n <= presses.size(); ++n)
        script += "snap t" + std::to_string(n) + "\n" + (n < presses.size() ? "key " + presses[n] + "\n" : "");
    const Run r = run("impulse", script);
    EXPECT_EQ(r.status, 0) << r.errors;
    std::map<std::string, double> at;
    for (const auto& e : r.events("snap")) at[e.get("name")] = e.t;
    const double drawing = at["c1"] - at["c0"] - 400;
    std::vector<int> w;
    for (std::size_t n = 1; n <= presses.size(); ++n) {
        const double step = at["t" + std::to_string(n)] - at["t" + std::to_string(n - 1)];
        w.push_back(static_cast<int>(std::lround((step - drawing) / 10)));
    }
    return w;
}

std::vector<std::string> repeat(const std::string& key, int n) { return std::vector<std::string>(static_cast<std::size_t>(n), key); }

TEST(Impulse, SpeedLimits) {
    EXPECT_EQ(waits(repeat("DOWN", 10)), (std::vector<int>{48, 58, 70, 84, 101, 121, 145, 174, 209, 209}))
        << "slower by a fifth each time, no further once past 200";
    EXPECT_EQ(waits(repeat("UP", 15)), (std::vector<int>{32, 26, 21, 17, 14, 11, 9, 7, 6, 5, 4, 3, 2, 2, 2}))
        << "faster by a fifth each time, down to 2";
    // From the shortest wait ↓ slows again at once, by a tick where a fifth would round away to nothing.
    EXPECT_EQ(waits({"DOWN", "DOWN", "DOWN", "DOWN", "UP", "DOWN"}, 14), (std::vector<int>{3, 4, 5, 6, 5, 6}));
}

TEST(Impulse, KeysDuringTheElectrodeChoiceAndTheStartPrompt) {
    const auto r = run("impulse", "key 3\nkey ESC\nkey TAB\nkey ENTER\nkey SPACE\nkey UP\nsnap q\nkey ﾇ\nkey ESC\nkey 3\nsnap q2\n"
                                  "key ﾌ\nkey 1\nkey ESC\nkey TAB\nsnap prompt\nkey ENTER\nkey LEFT\nsnap running\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.events("caption").at(0).get("text"), "《神経細胞における興奮の伝導》IMPULSE Ver1.2");
    const auto q = r.snap("q");
    EXPECT_EQ(q.row(5).find("外側"), std::string::npos) << "only 1 and 2 answer";
    EXPECT_NE(q.row(19).find("電極Ａの位置"), std::string::npos);
    const auto q2 = r.snap("q2");
    EXPECT_NE(q2.row(5).find("外側"), std::string::npos) << "ﾇ answers outside";
    EXPECT_NE(q2.row(20).find("電極Ｂの位置"), std::string::npos);
    EXPECT_EQ(q2.pixel(208, 124), 9) << "a plate on the fibre";
    const auto prompt = r.snap("prompt");
    EXPECT_NE(prompt.row(5).find("内側"), std::string::npos) << "ﾌ answers inside";
    EXPECT_EQ(prompt.pixel(432, 140), 15) << "the glass electrode's wire through the membrane";
    EXPECT_EQ(prompt.pixel(430, 144), 0) << "the membrane is cut where it passes";
    EXPECT_EQ(prompt.row(23), "  リターンキーを押すと開始します。") << "only Enter starts";
    EXPECT_TRUE(startsWith(r.snap("running").row(23), "現在は自動モードです。"));
}

TEST(Impulse, TabStartsAgainAndEscEndsInBothModes) {
    struct Case {
        const char* name;
        const char* afterStart;
        bool ends;
    };
    const Case cases[] = {
        {"automatic TAB", "key LEFT\nkey UP\nkey TAB\nsnap after\n", false},
        {"automatic ESC", "key LEFT\nkey ESC\nsnap after\n", true},
        // Waiting for space, TAB, ESC and the arrows are dropped; at the next step's read they act.
        {"step-by-step TAB", "key ENTER\nkey TAB\nkey ESC\nkey UP\nsnap waiting\nkey SPACE\nkey TAB\nsnap after\n", false},
        {"step-by-step ESC", "key ENTER\nkey ESC\nkey TAB\nsnap waiting\nkey SPACE\nkey ESC\nsnap after\n", true},
    };
    for (const Case& c : cases) {
        const auto r = run("impulse", choose(kArrangements[3]) + c.afterStart +
                                          "key 1\nkey 1\nkey ENTER\nsnap again\nkey LEFT\nsnap next\n");
        ASSERT_EQ(r.status, 0) << c.name << r.errors;
        if (r.snap("waiting").valid()) {
            EXPECT_TRUE(startsWith(r.snap("waiting").row(23), "現在は手動モードです。")) << c.name;
        }
        if (c.ends) {
            EXPECT_FALSE(r.snap("after").valid()) << c.name;
            EXPECT_FALSE(r.has("script-end")) << c.name;
            continue;
        }
        const auto after = r.snap("after");
        EXPECT_NE(after.row(19).find("電極Ａの位置"), std::string::npos) << c.name << ": the choice again";
        EXPECT_EQ(after.row(5).find("側"), std::string::npos) << c.name << ": no electrodes yet";
        EXPECT_EQ(after.count(7, 41, 240, 639, 380), 0) << c.name << ": no graph";
        EXPECT_EQ(r.events("caption").size(), 2u) << c.name;
        // Everything reset: automatic at the first speed.
        EXPECT_TRUE(startsWith(r.snap("next").row(23), "現在は自動モードです。")) << c.name;
        const auto snaps = r.events("snap");
        EXPECT_NEAR(snaps.back().t - snaps[snaps.size() - 2].t, 400, 10) << c.name;
    }
}

}  // namespace
