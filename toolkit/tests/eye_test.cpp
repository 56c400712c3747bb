// The eye figure drawn in-process; its animation and the menu run in the eye demo program, headless, where a
// script can press keys at chosen moments.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "orris/eye.h"
#include "orris/inprocess.h"
#include "orris/legibility.h"
#include "orris/testkit.h"

namespace orris::toolkit {
namespace {

using testkit::run;
using testkit::Snapshot;

// The point of the eyeball at `radius` and `turn` (0 = +x, 0.25 down).
int onBall(const InProcessRuntime& rt, double radius, double turn, int colourWanted) {
    const double a = 2 * std::numbers::pi * turn;
    const int x = static_cast<int>(std::lround(kEyeX + radius * std::cos(a)));
    const int y = static_cast<int>(std::lround(kEyeY + radius * std::sin(a)));
    return rt.count(colourWanted, x - 1, y - 1, x + 1, y + 1);
}

TEST(EyeFigure, RetinaPointLiesOnTheRayAndTheRetina) {
    EXPECT_NEAR(PLOTX(60), -35.19, 0.01);
    EXPECT_NEAR(PLOTX(-180), 66.78, 0.01);
    for (int X = -180; X <= 180; X += 7) {
        const double u = PLOTX(X);
        const double y = 245 - 195 * u / X;
        EXPECT_NEAR(std::hypot(u, y - kEyeY), 69, 0.01) << X;
        EXPECT_LT(u * X, 0) << X << ": the image falls on the side opposite the object";
        EXPECT_GT(y, 245) << X << ": behind the lens";
    }
}

TEST(EyeFigure, EyeballOpensUpwardsAndLetsTheNerveOut) {
    InProcessRuntime rt;
    EYEDRAW();
    for (double turn : {0.1, 0.2, 0.5, 0.6, 0.9}) {
        EXPECT_GT(onBall(rt, 72, turn, 13), 0) << turn;
        EXPECT_GT(onBall(rt, 80, turn, 15), 0) << turn;
    }
    // The opening towards the objects, and the gap where the nerve leaves.
    for (double turn : {0.7, 0.75, 0.8}) {
        EXPECT_EQ(onBall(rt, 72, turn, 13), 0) << turn;
        EXPECT_EQ(onBall(rt, 80, turn, 15), 0) << turn;
    }
    EXPECT_EQ(onBall(rt, 71.5, 0.34, 13), 0);
    EXPECT_EQ(onBall(rt, 80, 0.336, 15), 0);
    EXPECT_EQ(rt.pixel(408, 358), 15) << "the nerve's exit";
    EXPECT_EQ(rt.pixel(370, 405), 13) << "the nerve";

    struct Label {
        int row, column;
        const char* text;
        int leaderX, leaderY;
    };
    const auto& text = rt.screen().text;
    for (Label l : {Label{13, 69, "水晶体", 520, 245}, Label{16, 69, "網膜", 535, 293},
                    Label{19, 39, "盲斑", 380, 354}, Label{21, 39, "視神経", 383, 375}}) {
        EXPECT_EQ(text.rowText(l.row).substr(static_cast<std::size_t>(l.column)), l.text) << l.text;
        EXPECT_GT(rt.count(11, l.leaderX - 1, l.leaderY - 1, l.leaderX + 1, l.leaderY + 1), 0) << l.text;
    }
    // The lens goes by its textbook name, with the everyday one under it, both inside the window.
    EXPECT_EQ(text.rowText(14).substr(69), "（レンズ）");
}

TEST(EyeFigure, LensFacesMeetAroundTheNodalPoint) {
    InProcessRuntime rt;
    KAKUMAKU();
    EXPECT_EQ(rt.pixel(450, 235), 7) << "front face";
    EXPECT_EQ(rt.pixel(450, 255), 7) << "back face";
    EXPECT_EQ(rt.pixel(450, 245), 0) << "inside the lens";
    EXPECT_EQ(rt.pixel(450, 218), 15) << "cornea, inner";
    EXPECT_EQ(rt.pixel(450, 206), 15) << "cornea, outer";
}

// ---------------------------------------------------------------- the animation, in the demo program

// Script steps: `n` key reads with nothing pressed (the pointer moves to a corner).
std::string idle(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "move 639 479\n";
    return s;
}

// The phases of one cycle, in key reads: the sweep, clearing the ordinary rays, the fan, its note, the
// fan's erasure.
constexpr int kSweep = 52, kFan = 31;
constexpr int kCycle = kSweep + kSweep + kFan + 1 + kFan;

// The colour of the ray of object X where it crosses y on its way to the lens (0: no ray), looking `spread`
// pixels either side.
int rayColour(const Snapshot& s, int X, int y = 100, int spread = 1) {
    const int x = static_cast<int>(std::lround(450 + X * (1 - (y - 50) / 195.0)));
    for (int c : {5, 3})
        if (s.count(c, x - spread, y, x + spread, y) > 0) return c;
    return 0;
}

TEST(EyeRays, OnlyImagesOnTheBlindSpotAreMarked) {
    // A snapshot is taken at the read after the steps before it, the read that takes the next step.
    const auto r = run("eye_demo", idle(kSweep - 1) + "snap swept\n" + idle(kSweep + kFan + 1) + "snap fan\n" +
                                       idle(1 + kFan) + "snap back\nkey ESC\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto swept = r.snap("swept");
    for (int X = -180; X <= 177; X += 7)
        EXPECT_EQ(rayColour(swept, X), X > 45 && X < 75 ? 5 : 3) << X;
    EXPECT_EQ(swept.row(7), "") << "the note goes with the next ordinary ray";

    const auto fan = r.snap("fan");
    for (int X = 40; X <= 82; ++X)
        EXPECT_EQ(rayColour(fan, X, 52, 0), X >= 46 && X <= 76 ? 5 : 0) << X;
    // The note stands left of the fan, clear of its rays.
    EXPECT_EQ(fan.row(4).substr(40), "この範囲は");
    EXPECT_EQ(fan.row(5).substr(40), "盲斑に結像します。");
    EXPECT_EQ(fan.row(7).substr(40), "見ることができない");
    EXPECT_EQ(fan.row(8).substr(40), "範囲です") << "the sweep's note went with the ordinary rays";
    for (int row : {5, 7, 8}) EXPECT_EQ(fan.cells(58, row, 22).find_first_not_of(' '), std::string::npos) << row;

    // The next sweep comes from the right, the fan gone.
    const auto back = r.snap("back");
    EXPECT_EQ(back.count(15, 625, 39, 635, 49), 121) << "the object at X = 180";
    EXPECT_EQ(back.count(5, 270, 51, 630, 240), 0);
    EXPECT_EQ(back.row(4), "");

    EXPECT_EQ(r.events("beep").size(), 4u) << "four images on the blind spot";
    EXPECT_FALSE(r.has("script-end")) << "ESC ends the program";
}

TEST(EyeRays, EnterLeavesTheScreenAsItIs) {
    // X = 51 is the 34th position: its note is up when Enter is read.
    const auto r = run("eye_demo", idle(33) + "key ENTER\nsnap left\nkey x\nsnap menu\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto left = r.snap("left");
    EXPECT_EQ(rayColour(left, 51), 5);
    EXPECT_EQ(rayColour(left, -180), 3);
    EXPECT_EQ(left.row(7).substr(57), "盲斑に結像しました");
    EXPECT_EQ(left.row(8).substr(59), "見ることはできません");
    EXPECT_EQ(left.count(15, 496, 39, 506, 49), 121) << "the object stays";
    EXPECT_TRUE(r.snap("menu").valid());
}

// In English the labels, notes and the menu keep to their room: the names under the eye end where the Japanese
// ones do, clear of the leader lines and the nerve; a note goes whole, however long its English; the menu is as
// wide as its widest text.
TEST(EyeInEnglish, TextsKeepToTheirRoomAndGoWhole) {
    const std::map<std::string, std::string> english = {{"ORRIS_LANG", "en"}};
    const auto r = run("eye_demo", idle(33) + "snap note\n" + idle(kSweep - 34) + "snap swept\n" +
                                       idle(kSweep + kFan + 1) + "snap fan\n" + idle(1 + kFan) + "snap back\nkey ESC\n",
                       english);
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto note = r.snap("note");
    // The note starts right of the rays that reach its row, and reads against black.
    EXPECT_EQ(note.row(7).substr(57), "  On the blind spot,");
    EXPECT_EQ(note.row(8).substr(59), "so it is not seen");
    for (const testkit::LegibilityMiss& m : testkit::legibilityMisses(note)) ADD_FAILURE() << testkit::describe(m);
    struct Label {
        int column, row;
        const char* text;
    };
    constexpr Label kLabels[] = {{69, 13, "Lens"}, {69, 16, "Retina"}, {33, 19, "Blind spot"}, {34, 21, "Optic nerve"}};
    for (const Label& l : kLabels) {
        const int width = static_cast<int>(std::string(l.text).size());
        EXPECT_EQ(note.cells(l.column, l.row, width), l.text);
        const int x0 = 8 * l.column - 1, y0 = 18 * l.row, x1 = 8 * (l.column + width), y1 = 18 * l.row + 17;
        EXPECT_EQ(note.count(0, x0, y0, x1, y1), (x1 - x0 + 1) * (y1 - y0 + 1)) << l.text << " stands on the figure";
    }
    const auto swept = r.snap("swept");
    EXPECT_EQ(swept.row(7), "") << "the whole English note goes with the next ordinary ray";
    EXPECT_EQ(swept.row(8), "");

    const auto fan = r.snap("fan");
    const Label kFanNote[] = {{40, 4, "This range falls"}, {40, 5, "on the blind spot."}, {40, 7, "We cannot see"},
                              {40, 8, "this range."}};
    for (const Label& l : kFanNote) {
        EXPECT_EQ(fan.row(l.row).substr(40), l.text);
        // Its cells and the column after them: no ray of the fan.
        const int x1 = 8 * (l.column + static_cast<int>(std::string(l.text).size()) + 1) - 1;
        EXPECT_EQ(fan.count(5, 8 * l.column, 18 * l.row, x1, 18 * l.row + 17), 0) << l.text << " stands on the fan";
    }
    EXPECT_EQ(r.snap("back").row(4), "") << "the fan's English note goes whole";

    const auto m = run("eye_demo", "key ENTER\nkey x\nsnap menu\nkey ESC\n", english).snap("menu");
    EXPECT_EQ(m.row(4).substr(24), "Which eye?");
    EXPECT_EQ(m.row(6).substr(25), "Right eye");
    EXPECT_EQ(m.row(7).substr(25), "Left eye");
    EXPECT_EQ(m.count(0, 197, 108, 277, 124), 81 * 17) << "item 1's highlight, as wide as the title";
    EXPECT_EQ(m.pixel(283, 93), 11) << "the title bar reaches past the widest text";
}

// The moments of the first sweep's beeps, in virtual ms.
std::vector<double> beepTimes(const testkit::Run& r) {
    std::vector<double> t;
    for (const auto& e : r.events("beep")) t.push_back(e.t);
    return t;
}

TEST(EyeRays, HeldPaceStopsAtTheBlindSpotAndBriskDoesNot) {
    struct Case {
        std::vector<std::string> args;
        double minGap, maxGap;  // between two beeps of a sweep, in ms
        double minSweep, maxSweep;
    };
    // Held: 10 ticks a position and 100 after each beep; brisk: 5 ticks a position. A position's drawing
    // and key read take a few ms more.
    for (const Case& c : {Case{{}, 1100, 1120, 52 * 100 + 4 * 1000, 52 * 110 + 4 * 1000},
                          Case{{"brisk"}, 50, 60, 52 * 50, 52 * 60}}) {
        const auto r = run("eye_demo", idle(kSweep - 1) + "snap swept\nkey ESC\n", {}, c.args);
        ASSERT_EQ(r.status, 0) << r.errors;
        const auto beeps = beepTimes(r);
        ASSERT_EQ(beeps.size(), 4u);
        for (std::size_t i = 1; i < beeps.size(); ++i) {
            EXPECT_GE(beeps[i] - beeps[i - 1], c.minGap) << (c.args.empty() ? "held" : "brisk");
            EXPECT_LE(beeps[i] - beeps[i - 1], c.maxGap) << (c.args.empty() ? "held" : "brisk");
        }
        const double swept = r.events("snap").at(0).t;
        EXPECT_GE(swept, c.minSweep);
        EXPECT_LE(swept, c.maxSweep);
    }
}

// ---------------------------------------------------------------- the menu, in the demo program

// The demo's first menu: title "右眼か左眼か" (12 columns) at column 24, row 4; items on rows 6 and 7.
bool highlighted(const Snapshot& s, int item) {
    return s.pixel(200, 108 + 18 * (item - 1)) == 0 && s.attribute(25, 5 + item) == '7';
}

TEST(EyeMenu, DrawnWhereItsColumnAndRowSay) {
    const auto r = run("eye_demo", "key ENTER\nkey x\nsnap menu\nkey ESC\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto m = r.snap("menu");
    EXPECT_EQ(m.pixel(189, 69), 11) << "title bar";
    EXPECT_EQ(m.pixel(299, 93), 11);
    EXPECT_EQ(m.pixel(189, 96), 13) << "body";
    EXPECT_EQ(m.pixel(299, 154), 13);
    EXPECT_EQ(m.pixel(186, 66), 13) << "frame";
    EXPECT_EQ(m.pixel(188, 68), 0);
    EXPECT_EQ(m.count(0, 197, 108, 293, 124), 97 * 17) << "item 1's highlight";
    EXPECT_EQ(m.row(4).substr(24), "右眼か左眼か");
    EXPECT_EQ(m.attribute(24, 4), '0');
    EXPECT_TRUE(highlighted(m, 1));
    EXPECT_FALSE(highlighted(m, 2));
    EXPECT_EQ(m.row(7).substr(25), "左眼");
}

TEST(EyeMenu, ArrowsGoRoundAndEnterOrEscDecides) {
    struct Case {
        const char* keys;
        int highlightedItem;
        const char* decide;
        int result;
        bool removed;  // the first menu keeps itself after Enter; ESC always removes it
    };
    for (Case c : {Case{"DOWN", 2, "ENTER", 2, false}, Case{"DOWN DOWN", 1, "ENTER", 1, false},
                   Case{"UP", 2, "ENTER", 2, false}, Case{"x UP UP", 1, "ENTER", 1, false},
                   Case{"DOWN", 2, "ESC", 0, true}}) {
        std::string script = "key ENTER\nkey x\n";
        std::string keys = c.keys;
        for (std::size_t at = 0; at < keys.size();) {
            const std::size_t end = std::min(keys.find(' ', at), keys.size());
            script += "key " + keys.substr(at, end - at) + "\n";
            at = end + 1;
        }
        script += "snap moved\nkey " + std::string(c.decide) + "\nsnap decided\nkey x\n";
        const auto r = run("eye_demo", script);
        ASSERT_EQ(r.status, 0) << r.errors;
        const auto moved = r.snap("moved");
        EXPECT_TRUE(highlighted(moved, c.highlightedItem)) << c.keys;
        EXPECT_FALSE(highlighted(moved, 3 - c.highlightedItem)) << c.keys;
        const auto decided = r.snap("decided");
        EXPECT_EQ(decided.row(23), "選んだ項目：" + std::to_string(c.result)) << c.keys;
        EXPECT_EQ(decided.pixel(189, 69) == 0, c.removed) << c.keys;
        EXPECT_EQ(decided.row(4).empty(), c.removed) << c.keys;
        EXPECT_EQ(decided.row(7).empty(), c.removed) << c.keys;
    }
}

TEST(EyeMenu, OneItemStaysHighlightedAndGoesAway) {
    // The demo's second menu: one item, removed once chosen; title "ひとつだけ" (10 columns) at column 49.
    const auto r = run("eye_demo", "key ENTER\nkey x\nkey ENTER\nkey x\nkey UP\nkey DOWN\nsnap one\nkey ENTER\n"
                                   "snap gone\nkey x\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto one = r.snap("one");
    EXPECT_EQ(one.pixel(8 * 50 - 3 + 8, 108), 0);
    EXPECT_EQ(one.attribute(50, 6), '7');
    const auto gone = r.snap("gone");
    EXPECT_EQ(gone.row(23), "選んだ項目：1");
    EXPECT_EQ(gone.count(13, 380, 60, 500, 170), 0);
    EXPECT_EQ(gone.row(4).find("ひとつだけ"), std::string::npos);
    EXPECT_EQ(gone.row(6).find("これ"), std::string::npos);
}

}  // namespace
}  // namespace orris::toolkit
