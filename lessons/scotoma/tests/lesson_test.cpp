// The measurement as a learner scripts it: where each press records a boundary point follows from the number
// of steps the square has taken, so the outline and its fill can be worked out beforehand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "orris/testkit.h"

namespace {

using orris::testkit::run;
using orris::testkit::Snapshot;

enum class Eye { Right, Left };
enum class Input { Keyboard, Mouse };

// Script steps: `n` input reads with nothing pressed.
std::string idle(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "move 639 479\n";
    return s;
}

// Reads a step of the square makes: its key, and in mouse mode the left and the right button.
int readsPerStep(Input input) { return input == Input::Mouse ? 3 : 1; }

// From the start to the first step of the measurement: Enter on the title page, the two menus, Enter at
// the practice's first step, space on the ready screen.
std::string toMeasurement(Eye eye, Input input) {
    std::string s = "key ENTER\n";
    s += eye == Eye::Left ? "key DOWN\nkey ENTER\n" : "key ENTER\n";
    s += input == Input::Mouse ? "key DOWN\nkey ENTER\n" : "key ENTER\n";
    s += "key ENTER\n" + idle(readsPerStep(input) - 1);
    return s + "key SPACE\n";
}

// Records the current direction at its n-th step: Enter, or in mouse mode a click of the left button.
std::string recordAt(int n, Input input) {
    if (input == Input::Keyboard) return idle(n - 1) + "key ENTER\n";
    return idle(3 * (n - 1) + 1) + "press left\nrelease left\n";
}

struct P {
    int x, y;
};

// The middle and the recorded points when direction i is recorded at step n[i].
struct Measured {
    int XM;
    std::array<P, 9> B;
};

Measured expected(Eye eye, const std::array<int, 9>& n) {
    const int x1 = eye == Eye::Right ? 219 : 119, x2 = x1 + 300;
    Measured m{};
    m.B[1] = {x1 + 2 * n[1], 236};
    m.B[2] = {x2 - 2 * n[2], 236};
    m.XM = std::clamp((m.B[1].x + m.B[2].x) / 2, x1 + 50, x2 - 50);
    const int XM = m.XM;
    m.B[3] = {XM, 86 + 2 * n[3]};
    m.B[4] = {XM, 386 - 2 * n[4]};
    m.B[5] = {XM - 100 + 2 * n[5], 136 + 2 * n[5]};
    m.B[6] = {XM + 100 - 2 * n[6], 336 - 2 * n[6]};
    m.B[7] = {XM - 100 + 2 * n[7], 336 - 2 * n[7]};
    m.B[8] = {XM + 100 - 2 * n[8], 136 + 2 * n[8]};
    return m;
}

constexpr int kJoined[] = {1, 7, 4, 6, 2, 8, 3, 5, 1};

double distanceToSegment(double x, double y, P a, P b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t = len2 == 0 ? 0 : std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

bool insideOutline(const Measured& m, double x, double y) {
    bool inside = false;
    for (int i = 0; i < 8; ++i) {
        const P a = m.B[static_cast<std::size_t>(kJoined[i])], b = m.B[static_cast<std::size_t>(kJoined[i + 1])];
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y))
            inside = !inside;
    }
    return inside;
}

// Around the outline, every pixel clear of it and of the axes is white inside and black outside; the axes
// run through the middle in colour 3.
void expectFilledOutline(const Snapshot& s, const Measured& m, const std::string& what) {
    const int XM = m.XM;
    int checked = 0, wrong = 0;
    for (int y = 70; y <= 400; ++y) {
        for (int x = XM - 160; x <= XM + 160; ++x) {
            bool nearLine = std::abs(y - 236) < 2 || std::abs(x - XM) < 2 || std::abs((x - XM) - (y - 236)) < 3 ||
                            std::abs((x - XM) + (y - 236)) < 3;
            for (int i = 0; i < 8 && !nearLine; ++i)
                nearLine = distanceToSegment(x, y, m.B[static_cast<std::size_t>(kJoined[i])],
                                             m.B[static_cast<std::size_t>(kJoined[i + 1])]) < 1.5;
            if (nearLine) continue;
            ++checked;
            const int want = insideOutline(m, x, y) ? 15 : 0;
            if (s.pixel(x, y) != want && ++wrong <= 5)
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << s.pixel(x, y) << ", not " << want;
        }
    }
    EXPECT_EQ(wrong, 0) << what << " of " << checked;
    for (P end : {P{XM - 150, 236}, P{XM + 150, 236}, P{XM, 86}, P{XM, 386}, P{XM - 100, 136}, P{XM + 100, 336},
                  P{XM - 100, 336}, P{XM + 100, 136}})
        EXPECT_EQ(s.pixel(end.x, end.y), 3) << what << ": axis end " << end.x << "," << end.y;
}

int fixationX(Eye eye) { return eye == Eye::Right ? 139 : 499; }

// Steps that record the second direction at step n with a disturbance first: in keyboard mode the buttons
// and ESC, which mean nothing there; in mouse mode Enter instead of the button.
std::string secondDirection(int n, Input input) {
    if (input == Input::Keyboard) return "press left\nrelease left\nkey ESC\n" + recordAt(n - 3, input);
    return idle(3 * (n - 1)) + "key ENTER\n" + idle(2);
}

TEST(Scotoma, MeasurementRecordsWhereTheSquareWasWhenPressed) {
    struct Case {
        Eye eye;
        Input input;
        std::array<int, 9> n;  // the step of each direction at which it is recorded
    };
    for (const Case& c : {Case{Eye::Right, Input::Keyboard, {0, 80, 30, 55, 50, 35, 35, 35, 35}},
                          Case{Eye::Left, Input::Mouse, {0, 30, 75, 40, 60, 30, 40, 25, 45}}}) {
        std::string script = toMeasurement(c.eye, c.input);
        for (int i = 1; i <= 8; ++i) {
            if (i == 5) script += "snap measuring\n";
            const int n = c.n[static_cast<std::size_t>(i)];
            script += i == 2 ? secondDirection(n, c.input) : recordAt(n, c.input);
        }
        script += "snap result\nkey ESC\n";
        const auto r = run("scotoma", script);
        ASSERT_EQ(r.status, 0) << r.errors;
        const std::string what = c.eye == Eye::Right ? "right eye" : "left eye";
        const Measured m = expected(c.eye, c.n);
        EXPECT_EQ(r.events("beep").size(), 8u) << what << ": one a record";

        const auto during = r.snap("measuring");
        EXPECT_EQ(during.row(10).substr(c.eye == Eye::Right ? 15u : 60u), "左上側") << what;
        EXPECT_EQ(during.count(15, m.XM - 105, 131, m.XM - 95, 141), 121) << what << ": direction 5 at its start";

        const auto result = r.snap("result");
        expectFilledOutline(result, m, what);
        const int fx = fixationX(c.eye);
        EXPECT_EQ(result.count(15, fx - 15, 211, fx + 15, 241), 9 * 31 + 31 * 9 - 9 * 9) << what << ": the cross";
        EXPECT_EQ(result.row(2), "    《盲斑の範囲測定結果》  これがあなたの盲斑の範囲です。");  // a full-width blank is two
        EXPECT_EQ(result.row(10), "") << what << ": the direction's name is gone";
    }
}

double snapTime(const orris::testkit::Run& r, const std::string& name) {
    for (const auto& e : r.events("snap"))
        if (e.get("name") == name) return e.t;
    ADD_FAILURE() << "no snapshot " << name;
    return 0;
}

std::string repeat(const std::string& step, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += step;
    return s;
}

TEST(Scotoma, RetryAndTheSquaresPace) {
    // Direction 1: three steps slower (8 ticks a step), then space retries it and the retry is recorded at
    // step 5. Direction 2: ↑ ten times takes the wait to 0, not below. Direction 3: ↓ 105 times takes it
    // to 100, not above. The next measurement's practice keeps that pace.
    std::string script = toMeasurement(Eye::Right, Input::Keyboard);
    script += repeat("key DOWN\n", 3) + idle(2) + "snap a\n" + idle(10) + "snap b\nkey SPACE\n";
    script += recordAt(5, Input::Keyboard);
    script += repeat("key UP\n", 10) + "snap c\n" + idle(10) + "snap d\nkey ENTER\n";
    script += repeat("key DOWN\n", 105) + "snap e\n" + idle(3) + "snap f\nkey ENTER\n";
    script += repeat(recordAt(1, Input::Keyboard), 5) + "snap result\nkey SPACE\n";
    script += "key ENTER\nkey ENTER\nkey ENTER\nsnap g\n" + idle(2) + "snap h\n";
    const auto r = run("scotoma", script);
    ASSERT_EQ(r.status, 0) << r.errors;

    // Ten steps at 8 ticks, ten at none, three at 100, two in the practice; a step's drawing and key read
    // add a few ms.
    struct Span {
        const char* from;
        const char* to;
        double least, most;
    };
    for (Span sp : {Span{"a", "b", 800, 850}, Span{"c", "d", 0, 50}, Span{"e", "f", 3000, 3015},
                    Span{"g", "h", 2000, 2010}}) {
        const double t = snapTime(r, sp.to) - snapTime(r, sp.from);
        EXPECT_GE(t, sp.least) << sp.from << "–" << sp.to;
        EXPECT_LE(t, sp.most) << sp.from << "–" << sp.to;
    }
    EXPECT_EQ(r.events("beep").size(), 8u) << "a retry records nothing";
    expectFilledOutline(r.snap("result"), expected(Eye::Right, {0, 5, 21, 109, 1, 1, 1, 1, 1}), "after a retry");
}

TEST(Scotoma, BothButtonsRetryAndPassingTheEdgeStartsAgain) {
    // Mouse mode. Direction 1: both buttons at step 3 retry; the square then runs past the field's end
    // (X > 569 after 176 steps) without a press, and starts again; recorded at step 40 of the third run.
    std::string script = toMeasurement(Eye::Right, Input::Mouse);
    script += idle(3 * 2 + 1) + "press left\npress right\nrelease left\nrelease right\n" + idle(1);
    // A snapshot is taken at a step's key read, which takes the next script step as well.
    script += idle(3 * 174) + "snap past\n" + idle(3) + "snap again\n" + idle(3);
    script += recordAt(39, Input::Mouse);
    script += repeat(recordAt(1, Input::Mouse), 7) + "snap result\nkey ESC\n";
    const auto r = run("scotoma", script);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.snap("past").count(15, 563, 231, 575, 241), 121) << "the square at the field's end, x = 569";
    EXPECT_EQ(r.snap("again").count(15, 214, 231, 224, 241), 121) << "back at the start";
    EXPECT_EQ(r.events("beep").size(), 8u);
    expectFilledOutline(r.snap("result"), expected(Eye::Right, {0, 40, 1, 1, 1, 1, 1, 1, 1}), "mouse");
}

TEST(Scotoma, EscapeRoutes) {
    const std::string toReady = "key ENTER\nkey ENTER\nkey ENTER\nkey ENTER\n";
    const std::string measured = toMeasurement(Eye::Right, Input::Keyboard) + repeat("key ENTER\n", 8);
    struct Case {
        const char* where;
        std::string script;
        int row;
        std::string text;  // what row `row` of snapshot "at" reads; empty: the program has ended
    };
    const std::string title = "    ◎ 盲斑（盲点）の測定";
    const Case cases[] = {
        {"title page", "key ESC\n", 0, ""},
        {"eye menu", "key ENTER\nkey ESC\n", 3, title},
        {"mouse menu", "key ENTER\nkey ENTER\nkey ESC\n", 3, title},
        {"instructions", "key ENTER\nkey ENTER\nkey ENTER\nkey ESC\n", 4, "                        右眼か左眼か"},
        {"ready screen", toReady + "key ESC\n", 3, "    ◎やり方の説明"},
        {"measurement", toMeasurement(Eye::Right, Input::Keyboard) + "key ESC\n", 2, "    《測定中》"},
        {"result", measured + "key ESC\n", 0, ""},
        {"result, space", measured + "key SPACE\n", 3, title},
    };
    for (const Case& c : cases) {
        const auto r = run("scotoma", c.script + "snap at\n");
        ASSERT_EQ(r.status, 0) << c.where << r.errors;
        EXPECT_EQ(r.events("caption").at(0).get("text"), "《 盲斑の測定 》     SCOTOMA  ver.2.1");
        const auto at = r.snap("at");
        if (c.text.empty()) {
            EXPECT_FALSE(at.valid()) << c.where << ": ESC ends the program";
            EXPECT_FALSE(r.has("script-end")) << c.where;
            continue;
        }
        EXPECT_EQ(at.row(c.row), c.text) << c.where;
    }
    // Back from the ready screen, the instructions come without the menus and the practice runs again.
    const auto r = run("scotoma", toReady + "key ESC\n" + idle(5) + "snap practice\n");
    const auto practice = r.snap("practice");
    EXPECT_EQ(practice.row(0), "") << "no stray mouse setting on the instructions";
    EXPECT_EQ(practice.count(15, 224, 231, 234, 241), 121) << "the square at its 6th step";
}

TEST(Scotoma, FunctionKeyOneCopiesOnlyOnceTheResultWasShown) {
    const auto dir = std::filesystem::temp_directory_path() / ("scotoma-copies-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // F1 on the title page, in a menu and during the measurement does nothing; on the result screen and on
    // the title page after it, it copies the window.
    std::string script = "key F1\nkey ENTER\nkey F1\nkey ENTER\nkey ENTER\nkey ENTER\nkey SPACE\nkey F1\n";
    script += repeat("key ENTER\n", 8) + "snap result\nkey F1\nkey SPACE\nkey F1\nkey ESC\n";
    const auto r = run("scotoma", script, {{"ORRIS_HARDCOPY_DIR", dir.string()}});
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto copies = r.events("hardcopy");
    ASSERT_EQ(copies.size(), 2u);
    for (const auto& c : copies) {
        EXPECT_GE(c.t, snapTime(r, "result"));
        EXPECT_EQ(std::filesystem::path(c.get("file")).parent_path(), dir);
        EXPECT_TRUE(std::filesystem::exists(c.get("file"))) << c.get("file");
    }
    std::filesystem::remove_all(dir);
}

TEST(Scotoma, PointsThatDoNotEncloseTheMiddleLeaveTheWindowBlack) {
    // The left boundary recorded at the field's far end (x = 571), right of the right one (517): the middle
    // lies outside the outline. The diagonals still start on the screen.
    std::string script = toMeasurement(Eye::Right, Input::Keyboard) + recordAt(176, Input::Keyboard);
    script += repeat("key ENTER\n", 4) + "snap sixth\n" + repeat("key ENTER\n", 3) + "snap result\nkey ESC\n";
    const auto r = run("scotoma", script);
    ASSERT_EQ(r.status, 0) << r.errors;
    const Measured m = expected(Eye::Right, {0, 176, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(m.XM, 469);
    EXPECT_EQ(r.snap("sixth").count(15, 564, 331, 574, 341), 121) << "direction 6 starts at x = 569";
    const auto result = r.snap("result");
    const int white = result.count(15, 0, 0, 639, 479);
    EXPECT_GT(white, 400) << "the outline";
    EXPECT_LT(white, 2000) << "and no fill";
    EXPECT_EQ(result.pixel(5, 5), 0);
    EXPECT_EQ(result.pixel(600, 450), 0);
}

// In English the eye under test and each direction are whole words in their sentences and labels, and a
// shorter label leaves nothing of the longer one before it.
TEST(Scotoma, EnglishNamesTheEyesAndDirectionsWhole) {
    const std::map<std::string, std::string> english = {{"ORRIS_LANG", "en"}};
    constexpr const char* kLabels[] = {"left", "right", "top", "bottom", "upper left", "lower right", "lower left",
                                       "upper right"};
    struct Case {
        Eye eye;
        std::string underTest, closed;
        std::size_t labelColumn;
    };
    for (const Case& c : {Case{Eye::Right, "right", "left", 15}, Case{Eye::Left, "left", "right", 60}}) {
        std::string script = "key ENTER\n";
        script += c.eye == Eye::Left ? "key DOWN\nkey ENTER\n" : "key ENTER\n";
        script += "key ENTER\nsnap instructions\nkey ENTER\nsnap ready\nkey SPACE\n";
        for (int i = 1; i <= 8; ++i) script += "snap direction" + std::to_string(i) + "\n" + recordAt(30, Input::Keyboard);
        script += "snap result\nkey ESC\n";
        const auto r = run("scotoma", script, english);
        ASSERT_EQ(r.status, 0) << r.errors;
        const auto instructions = r.snap("instructions");
        EXPECT_EQ(instructions.row(2).substr(71), c.underTest + " eye");
        EXPECT_NE(instructions.row(6).find("Close your " + c.closed + " eye and look at the + with your " + c.underTest),
                  std::string::npos)
            << instructions.row(6);
        const std::string ready = r.snap("ready").row(4);
        EXPECT_NE(ready.find("Close " + c.closed + " eye, watch + with " + c.underTest + " eye"), std::string::npos)
            << ready;
        EXPECT_LE(ready.size(), 80u) << "within the row";
        for (int i = 1; i <= 8; ++i) {
            const auto s = r.snap("direction" + std::to_string(i));
            EXPECT_EQ(s.row(10).substr(c.labelColumn), kLabels[i - 1]) << c.underTest << " eye, direction " << i;
        }
        EXPECT_EQ(r.snap("result").row(10), "") << c.underTest << " eye: the last label is gone";
    }
}

}  // namespace
