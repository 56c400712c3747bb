// The disc the learner places and sizes, and the two patterns drawn around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "orris/testkit.h"

namespace {

using orris::testkit::run;
using orris::testkit::Snapshot;

enum class Eye { Right, Left };

// Enter on the title page, the eye chosen in the menu.
std::string toSetting(Eye eye) {
    return eye == Eye::Left ? "key ENTER\nkey DOWN\nkey ENTER\n" : "key ENTER\nkey ENTER\n";
}

std::string repeat(const std::string& key, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "key " + key + "\n";
    return s;
}

struct Disc {
    int x, y, r;
};

// The white disc right of x = 200 (the right eye's cross lies left of it) or left of x = 440: its centre and
// radius from its extent.
Disc discOn(const Snapshot& s, Eye eye) {
    const int from = eye == Eye::Right ? 200 : 0, to = eye == Eye::Right ? 639 : 440;
    int left = 640, right = -1, top = 480, bottom = -1;
    for (int y = 90; y < 340; ++y)
        for (int x = from; x <= to; ++x)
            if (s.pixel(x, y) == 15) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {(left + right) / 2, (top + bottom) / 2, (right - left) / 2};
}

TEST(Fillin, DiscMovesAndGrowsWithinItsLimits) {
    struct Case {
        Eye eye;
        std::string keys;
        Disc want;
    };
    const Case cases[] = {
        {Eye::Right, "", {419, 210, 25}},
        {Eye::Right, repeat("+", 40), {419, 210, 60}},
        {Eye::Right, repeat("+", 10) + repeat("-", 20), {419, 210, 25}},
        // The unshifted key and the kana-mode key do the same.
        {Eye::Right, repeat(";", 5) + repeat("ﾚ", 5) + repeat("=", 3) + repeat("ﾎ", 2), {419, 210, 30}},
        {Eye::Right, repeat("RIGHT", 60) + repeat("UP", 60), {469, 160, 25}},
        {Eye::Left, repeat("LEFT", 60) + repeat("DOWN", 60) + repeat("+", 40), {169, 260, 60}},
        {Eye::Left, repeat("+", 5) + repeat("RIGHT", 7) + repeat("UP", 3) + repeat("-", 2), {226, 207, 28}},
    };
    for (const Case& c : cases) {
        const auto r = run("fillin", toSetting(c.eye) + c.keys + "snap disc\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        const auto s = r.snap("disc");
        const Disc d = discOn(s, c.eye);
        EXPECT_EQ(d.x, c.want.x) << c.keys;
        EXPECT_EQ(d.y, c.want.y) << c.keys;
        EXPECT_EQ(d.r, c.want.r) << c.keys;
        // Nothing is left of the places the disc has been.
        const int from = c.eye == Eye::Right ? 200 : 0;
        EXPECT_EQ(s.count(15, from, 90, from + 440, 339),
                  s.count(15, d.x - d.r, d.y - d.r, d.x + d.r, d.y + d.r)) << c.keys;
        EXPECT_EQ(s.row(2), c.eye == Eye::Right
                                ? "   ◎左眼を閉じて、右眼で＋を注視し、●が見えなくなる位置まで近づいて下さい。"
                                : "   ◎右眼を閉じて、左眼で＋を注視し、●が見えなくなる位置まで近づいて下さい。")
            << "the other eye is named";
    }
}

struct Expect {
    int dx, dy;  // from the disc's centre
    int colour;
};

void expectAround(const Snapshot& s, Disc d, std::initializer_list<Expect> points, const std::string& what) {
    for (const Expect& e : points)
        EXPECT_EQ(s.pixel(d.x + e.dx, d.y + e.dy), e.colour) << what << " at " << e.dx << "," << e.dy;
}

TEST(Fillin, PatternsAreCentredOnTheDisc) {
    // The disc moved to (439, 200) and grown to 35.
    const std::string keys = repeat("RIGHT", 20) + repeat("UP", 10) + repeat("+", 10);
    const std::string patterns = "key SPACE\nsnap field\nkey +\nsnap grown\nkey -\nsnap shrunk\nkey SPACE\nsnap bar\n"
                                 "key SPACE\nsnap field2\nkey ESC\nsnap setting\nkey SPACE\nkey SPACE\nkey ESC\nsnap never\n";
    const auto r = run("fillin", toSetting(Eye::Right) + keys + patterns);
    ASSERT_EQ(r.status, 0) << r.errors;
    const Disc d{439, 200, 35};
    const int R = d.r;

    // A square of colour 13, twice the radius each way, with a black hole of the disc's size.
    const auto field = r.snap("field");
    expectAround(field, d,
                 {{0, 0, 0}, {R - 2, 0, 0}, {R, 0, 13}, {R + 3, 0, 13}, {-R - 3, 0, 13}, {0, R + 3, 13},
                  {0, -R - 3, 13}, {2 * R - 1, 2 * R - 1, 13}, {-2 * R, -2 * R, 13}, {2 * R + 2, 0, 0},
                  {0, -2 * R - 2, 0}},
                 "field");
    EXPECT_EQ(field.row(2), "    《盲斑の補完》  右眼で＋印を注視すると、盲斑の部分にも色がついて見えます。")
        << "the eye's name in the note";
    expectAround(r.snap("grown"), {d.x, d.y, R + 1}, {{0, 0, 0}, {R + 1, 0, 15}, {-R - 1, 0, 15}, {R + 3, 0, 13}},
                 "+ leaves a white rim");
    expectAround(r.snap("shrunk"), d, {{0, 0, 0}, {R - 2, 0, 0}, {R, 0, 13}, {R + 1, 0, 13}, {0, -R, 13}},
                 "- ends with a rim in the field's colour");

    // A white ring round a black disc, and a bar broken by it.
    const auto bar = r.snap("bar");
    expectAround(bar, d,
                 {{0, 0, 0}, {R + 1, 0, 0}, {R + 2, 0, 15}, {R + 8, 0, 15}, {-R - 14, 0, 15}, {R + 17, 0, 0},
                  {0, -R - 20, 15}, {0, -3 * R, 15}, {0, -3 * R - 2, 0}, {0, R + 20, 15}, {0, 3 * R, 15},
                  {0, 3 * R + 2, 0}, {6, -R - 20, 0}, {-6, R + 20, 0}},
                 "bar");
    EXPECT_EQ(bar.row(19), "") << "the resizing lines go";

    // Space brings the field back, the bar gone; ESC there goes back to the setting page, the disc reset.
    const auto field2 = r.snap("field2");
    expectAround(field2, d, {{R + 3, 0, 13}, {0, -3 * R + 2, 0}, {0, 3 * R - 2, 0}}, "field again");
    const Disc reset = discOn(r.snap("setting"), Eye::Right);
    EXPECT_EQ(reset.x, 419);
    EXPECT_EQ(reset.y, 210);
    EXPECT_EQ(reset.r, 25);
    EXPECT_FALSE(r.snap("never").valid()) << "ESC on the bar pattern ends the lesson";
    EXPECT_FALSE(r.has("script-end"));
}

TEST(Fillin, DiscAndPatternsStayBetweenTheTextRows) {
    // The largest disc, as far up and down as it may go, with either eye.
    const std::string largest = repeat("+", 40);
    const std::string cases[] = {
        toSetting(Eye::Right) + largest + repeat("UP", 60) + repeat("RIGHT", 60),
        toSetting(Eye::Right) + repeat("UP", 60) + largest,
        toSetting(Eye::Left) + largest + repeat("DOWN", 60) + repeat("LEFT", 60),
        toSetting(Eye::Left) + repeat("DOWN", 60) + largest,
    };
    for (const std::string& keys : cases) {
        const auto r = run("fillin", keys + "snap setting\nkey SPACE\nsnap field\nkey SPACE\nsnap bar\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        const auto setting = r.snap("setting");
        EXPECT_EQ(setting.row(22).substr(0, 3), "   ") << "the prompt starts in column 3";
        EXPECT_EQ(setting.row(22).substr(3, 6), "スペ");
        // The setting page's text: rows 2 and 4–6 above the disc, 18–19 below it.
        EXPECT_EQ(setting.count(15, 0, 18 * 2, 639, 18 * 7 - 1), 0) << keys;
        EXPECT_EQ(setting.count(15, 0, 18 * 18, 639, 18 * 20 - 1), 0) << keys;
        const Disc d = discOn(setting, keys.find("DOWN") == std::string::npos ? Eye::Right : Eye::Left);
        EXPECT_GE(d.r, 25) << keys;
        for (const char* name : {"field", "bar"}) {
            // The patterns' notes on rows 2–3 and 19–20 stand on black.
            const auto s = r.snap(name);
            EXPECT_EQ(s.count(0, 0, 18 * 2, 639, 18 * 4 - 1), 640 * 36) << name << ": " << keys;
            EXPECT_EQ(s.count(0, 0, 18 * 19, 639, 18 * 21 - 1), 640 * 36) << name << ": " << keys;
        }
    }
}

TEST(Fillin, EscapeGoesBackOnePageSpaceOrEnterOn) {
    struct Case {
        const char* where;
        std::string script;
        int row;
        std::string text;  // empty: the lesson has ended
    };
    const std::string title = "    ◎ 盲斑（盲点）の補完";
    const std::string field = " 左眼用" + std::string(52, ' ') + "盲斑の補完確認画面１";
    const std::string bar = " 左眼用" + std::string(52, ' ') + "盲斑の補完確認画面２";
    const Case cases[] = {
        {"title", "key ESC\n", 0, ""},
        {"eye menu", "key ENTER\nkey ESC\n", 2, title},
        {"setting", toSetting(Eye::Left) + "key ESC\n", 4, "                        右眼か左眼か"},
        {"setting, space", toSetting(Eye::Left) + "key SPACE\n", 0, field},
        {"field, enter", toSetting(Eye::Left) + "key SPACE\nkey ENTER\n", 0, bar},
        {"bar, enter dropped", toSetting(Eye::Left) + "key SPACE\nkey ENTER\nkey ENTER\n", 0, bar},
        {"bar, space", toSetting(Eye::Left) + "key SPACE\nkey ENTER\nkey SPACE\n", 0, field},
    };
    for (const Case& c : cases) {
        const auto r = run("fillin", c.script + "snap at\n");
        ASSERT_EQ(r.status, 0) << c.where << r.errors;
        EXPECT_EQ(r.events("caption").at(0).get("text"), "《 盲斑の補完 》    FILLIN  ver.1");
        if (c.text.empty()) {
            EXPECT_FALSE(r.snap("at").valid()) << c.where;
            EXPECT_FALSE(r.has("script-end")) << c.where;
            continue;
        }
        EXPECT_EQ(r.snap("at").row(c.row), c.text) << c.where;
    }
}

// In English the sentences that name the eyes name the ones chosen, and each fits its row.
TEST(Fillin, InEnglishTheTextsNameTheChosenEye) {
    const auto r = run("fillin", toSetting(Eye::Left) + "snap setting\nkey SPACE\nsnap field\nkey SPACE\nsnap bar\n",
                       {{"ORRIS_LANG", "en"}});
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto setting = r.snap("setting"), field = r.snap("field"), bar = r.snap("bar");
    EXPECT_EQ(setting.cells(1, 0, 16), "For the left eye");
    EXPECT_EQ(setting.cells(3, 2, 40), "* Shut the right eye, fix the left on +,");
    EXPECT_EQ(field.cells(4, 2, 30), "Filling in:  With your left ey");
    // The setting page's first line is gone under the pattern's, which the second pattern's covers whole.
    EXPECT_EQ(bar.row(2), "    Filling in:  With your left eye on +, does the bar run through the spot?");
}

}  // namespace
