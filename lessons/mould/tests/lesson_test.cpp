// The lesson as the learner sees it: the frame's keys and legends, page 3 held at each enzyme until Enter,
// and the figures where a slip would show — the spores, the colonies at their fixed places, the test dishes.
#include <gtest/gtest.h>

#include <string>

#include "orris/testkit.h"

namespace {

using orris::testkit::run;
using orris::testkit::Snapshot;

constexpr const char* kCaption = "１遺伝子１酵素説(ﾋﾞｰﾄﾞﾙとﾃｲﾀﾑの実験) MOULD";
const std::string kPage3Steps = "key ENTER\nkey ENTER\nkey ENTER\n";
const std::string kToLastPage = "key 1\nkey 1\n" + kPage3Steps + "key 1\n";

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(Mould, FrameKeysAndLegends) {
    const auto r = run("mould", "key 2\nkey ﾌ\nkey ESC\nkey 3\nsnap first\nkey ﾇ\nkey ESC\nsnap middle\nkey ﾌ\n"
                                "snap back\n" + kToLastPage + "snap last\nkey 1\nsnap again\n" + kToLastPage +
                                "key ESC\nsnap never\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.events("caption").at(0).get("text"), kCaption);
    EXPECT_EQ(r.events("caption").size(), 1u);

    const std::string twoBlanks = "  ";  // a full-width blank
    const auto first = r.snap("first");
    EXPECT_TRUE(endsWith(first.row(0), "(1/4)")) << "2 and ESC do nothing on page 1";
    EXPECT_EQ(first.row(22), "  次に進む：１");
    const auto middle = r.snap("middle");
    EXPECT_TRUE(endsWith(middle.row(0), "(2/4)")) << "ESC does nothing on a middle page";
    EXPECT_EQ(middle.row(22), "  次に進む：１" + twoBlanks + "  一つ前に戻る：２");
    EXPECT_EQ(middle.attribute(2, 22), '0');
    EXPECT_EQ(middle.attribute(20, 22), '7');
    EXPECT_TRUE(endsWith(r.snap("back").row(0), "(1/4)")) << "ﾌ goes back like 2";

    const auto last = r.snap("last");
    EXPECT_TRUE(endsWith(last.row(0), "(4/4)"));
    std::string lastRow = "  もう一度：１" + twoBlanks + "  一つ前に戻る：２" + twoBlanks + "  ";
    for (int i = 0; i < 12; ++i) lastRow += twoBlanks;
    EXPECT_EQ(last.row(22), lastRow + "終了：ESC");
    EXPECT_TRUE(endsWith(r.snap("again").row(0), "(1/4)")) << "1 on the last page starts again";
    EXPECT_FALSE(r.snap("never").valid()) << "ESC ends the lesson on the last page";
    EXPECT_FALSE(r.has("script-end"));
}

// The colour of the text cell where each enzyme's name stands on page 3 (A, B, C).
std::string enzymes(const Snapshot& s) {
    return {s.attribute(9, 12), s.attribute(25, 12), s.attribute(41, 12)};
}
std::string enzymeArrows(const Snapshot& s) {
    return {s.attribute(10, 13), s.attribute(10, 14), s.attribute(26, 13), s.attribute(26, 14),
            s.attribute(42, 13), s.attribute(42, 14)};
}

TEST(Mould, EachMutantTypeWaitsForEnter) {
    const auto r = run("mould", "key 1\nkey 1\nkey 2\nkey ﾌ\nkey ESC\nkey 1\nsnap type1\nkey ENTER\nkey 2\n"
                                "snap type2\nkey ENTER\nkey ESC\nsnap type3\nkey ENTER\nsnap done\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    struct Step {
        const char* snap;
        std::string enzymes, arrows;
        char type1, type2, type3;  // the colours of rows 17–19 ('.' while not shown)
    };
    for (const Step& s : {Step{"type1", "771", "777711", '6', '.', '.'},
                          Step{"type2", "717", "771177", '7', '6', '.'},
                          Step{"type3", "177", "117777", '7', '7', '6'},
                          Step{"done", "777", "777777", '7', '7', '7'}}) {
        const auto snap = r.snap(s.snap);
        EXPECT_TRUE(endsWith(snap.row(0), "(3/4)")) << s.snap << ": the frame's keys do nothing during the steps";
        EXPECT_EQ(enzymes(snap), s.enzymes) << s.snap << ": the missing enzyme is dimmed";
        EXPECT_EQ(enzymeArrows(snap), s.arrows) << s.snap;
        EXPECT_EQ(snap.attribute(4, 17), s.type1) << s.snap;
        EXPECT_EQ(snap.attribute(4, 18), s.type2) << s.snap;
        EXPECT_EQ(snap.attribute(4, 19), s.type3) << s.snap;
    }
    const auto held = r.snap("type2");
    EXPECT_EQ(held.row(22), "  次のステップ：Enterｷｰ") << "the prompt stays through the steps";
    EXPECT_EQ(held.pixel(180, 404), 15);
    const auto done = r.snap("done");
    EXPECT_EQ(done.row(22), "  次に進む：１    一つ前に戻る：２");
    EXPECT_EQ(done.pixel(180, 404), 0) << "the step prompt's box is gone";
    EXPECT_EQ(done.pixel(60, 404), 15) << "the frame's own box";
}

TEST(Mould, SporesSplitIntoTheTwoMatingTypes) {
    const auto r = run("mould", "snap p1\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto s = r.snap("p1");
    // The left end of each spore place (an ellipse 36 px wide, 18 px apart): '.' none, or its colour.
    struct Column {
        int x;
        const char* places;  // places 0–7 from the top
    };
    for (Column c : {Column{400, "...db..."}, Column{480, "..ddbb.."}, Column{560, "ddddbbbb"}}) {
        for (int place = 0; place < 8; ++place) {
            const int seen = s.pixel(c.x, 227 + 18 * place);
            const char expected = c.places[place];
            EXPECT_EQ(seen, expected == '.' ? 0 : expected == 'd' ? 13 : 11) << c.x << ", place " << place;
        }
    }
    EXPECT_EQ(s.pixel(340, 278), 15) << "the zygote";
}

constexpr int kSpotX[] = {5, 10, 30, 22, 11, 30, 8, 20, 15, 35};
constexpr int kSpotY[] = {5, 12, 5, 15, 3, 13, 23, 1, 33, 35};

TEST(Mould, ColoniesStandAtTheirFixedPlaces) {
    const auto r = run("mould", "key 1\nsnap once\nkey 2\nkey 1\nsnap again\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto s = r.snap("once");
    struct Dish {
        int x, y, n;
    };
    for (Dish d : {Dish{40, 240, 8}, Dish{140, 240, 10}}) {
        EXPECT_EQ(s.pixel(d.x + 40, d.y), 15) << "the rim";
        for (int i = 0; i < 10; ++i) {
            const int cx = d.x + 15 + kSpotX[i], cy = d.y + 15 + kSpotY[i];
            EXPECT_EQ(s.pixel(cx, cy), i < d.n ? 13 : 0) << "dish at " << d.x << ", colony " << i + 1;
            if (i < d.n) {
                EXPECT_EQ(s.pixel(cx + 3, cy), 3) << "its outline";
            }
        }
    }
    // Minimal medium with A, B, C: only with B does the transferred mutant grow.
    EXPECT_EQ(s.count(13, 286, 276, 302, 292), 0);
    EXPECT_GT(s.count(13, 366, 276, 382, 292), 40);
    EXPECT_EQ(s.count(13, 446, 276, 462, 292), 0);

    const auto again = r.snap("again");
    EXPECT_EQ(again.graphics, s.graphics) << "the same on every showing";
}

}  // namespace
