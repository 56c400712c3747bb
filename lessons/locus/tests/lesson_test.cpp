// Page 1 is told in three stages, each shown only after Enter; page 2 draws the sex chromosomes.
#include <gtest/gtest.h>

#include <string>

#include "orris/testkit.h"
#include "orris/text.h"

namespace {

using orris::testkit::run;
using orris::testkit::Snapshot;

const std::string kNextStep = "  次のステップ：Enterｷｰ";

// Chromosome bars of the meiosis figure: the mother cell's, the paired ones', the two daughters'.
int chromosomePixels(const Snapshot& s) { return s.count(3, 300, 160, 470, 290) + s.count(5, 300, 160, 470, 290); }

double snapTime(const orris::testkit::Run& r, const std::string& name) {
    for (const auto& e : r.events("snap"))
        if (e.get("name") == name) return e.t;
    return -1;
}

TEST(Locus, StagesAdvanceOnlyOnEnter) {
    const auto r = run("locus",
                       "snap mendel\nkey 1\nkey ESC\nkey 2\nkey ﾇ\nsnap stillMendel\nkey ENTER\nsnap meiosis\n"
                       "key ESC\nkey 1\nkey SPACE\nsnap stillMeiosis\nkey ENTER\nsnap sutton\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_TRUE(r.has("script-end")) << "no key but Enter leaves a next-step prompt";

    for (const char* name : {"mendel", "stillMendel"}) {
        const auto s = r.snap(name);
        EXPECT_EQ(s.row(22), kNextStep) << name;
        EXPECT_EQ(s.row(16), "    配偶子     Ａ        ａ") << name;
        EXPECT_EQ(s.pixel(127, 284), 15) << name << ": gamete circle";
        EXPECT_EQ(chromosomePixels(s), 0) << name << ": the meiosis waits for Enter";
    }
    for (const char* name : {"meiosis", "stillMeiosis"}) {
        const auto s = r.snap(name);
        EXPECT_EQ(s.row(22), kNextStep) << name;
        EXPECT_EQ(s.row(19), std::string(13, ' ') + "「２つのうち片方が子に伝わる」") << name;
        EXPECT_EQ(s.pixel(312, 190), 3) << name << ": mother cell";
        EXPECT_EQ(s.pixel(424, 190), 5) << name << ": paired chromosomes";
        EXPECT_EQ(s.pixel(380, 266), 3) << name << ": one daughter";
        EXPECT_EQ(s.pixel(460, 266), 5) << name << ": the other";
    }
    EXPECT_EQ(r.snap("stillMeiosis").graphics, r.snap("meiosis").graphics);
    // The meiosis in three steps, 100 ticks and a beep apart.
    int beeps = 0;
    for (const auto& e : r.events("beep")) beeps += e.t > snapTime(r, "stillMendel") && e.t < snapTime(r, "meiosis");
    EXPECT_EQ(beeps, 2);
    EXPECT_GE(snapTime(r, "meiosis") - snapTime(r, "stillMendel"), 2000);

    const auto sutton = r.snap("sutton");
    EXPECT_EQ(sutton.row(22), " 次に進む：1   終了：ESC");
    EXPECT_EQ(sutton.pixel(8, 400), 15) << "the frame's prompt box";
    EXPECT_EQ(sutton.pixel(150, 400), 0) << "the next-step box is gone";
    EXPECT_EQ(sutton.row(19).find("「２つのうち"), std::string::npos) << "the conclusion replaces the caption";
    EXPECT_NE(sutton.row(19).find("サツトン"), std::string::npos);
    // "遺伝子が染色体に存在する" stands out, whole on one row.
    EXPECT_EQ(sutton.attribute(62, 19), '7');
    EXPECT_EQ(sutton.attribute(0, 20), '6');
    EXPECT_EQ(sutton.attribute(23, 20), '6');
    EXPECT_EQ(sutton.attribute(24, 20), '7');
}

TEST(Locus, SexChromosomesPassToTheChildren) {
    const auto r = run("locus", "key ENTER\nkey ENTER\nkey 1\nsnap p2\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto p2 = r.snap("p2");
    EXPECT_EQ(p2.row(10), "       ヒトの性決定    親  ♀ ＸＸ    ×    ♂ ＸＹ");
    EXPECT_EQ(p2.row(13), std::string(31, ' ') + "Ｘ" + std::string(11, ' ') + "Ｘ" + std::string(6, ' ') + "Ｙ");
    EXPECT_EQ(p2.row(16), "                       子  ♀ ＸＸ    ×    ♂ ＸＹ");
    for (int x : {255, 359, 423}) EXPECT_EQ(p2.pixel(x, 233), 15) << "gamete circle at " << x;
    // The crossing arrows: the mother's X to the son, the father's X to the daughter.
    EXPECT_EQ(p2.pixel(320, 270), 7);
    EXPECT_EQ(p2.pixel(316, 272), 7);
    EXPECT_EQ(r.events("beep").size(), 4u) << "two a page";
}

// The meiosis figure's labels, in either language, stand beside the cells: no cell of a label holds any of
// the figure's drawing.
TEST(Locus, MeiosisLabelsStayClearOfTheCells) {
    struct Label {
        int row;
        std::string ja, en;
    };
    const Label labels[] = {{9, "染色体", "Chromosomes"},
                            {11, "母細胞", "Parent cell"},
                            {15, "娘細胞", "Daughter cells"},
                            {16, "（配偶子）", "(gametes)"}};
    for (const char* code : {"ja", "en"}) {
        const bool english = std::string(code) == "en";
        const auto r = run("locus", "key ENTER\nsnap meiosis\n", {{"ORRIS_LANG", code}});
        ASSERT_EQ(r.status, 0) << r.errors;
        const auto s = r.snap("meiosis");
        for (const Label& l : labels) {
            const std::string& text = english ? l.en : l.ja;
            const std::size_t at = s.row(l.row).find(text);
            ASSERT_NE(at, std::string::npos) << code << ": " << text << " on row " << l.row;
            // Columns of the row's text up to the label: a full-width character takes two.
            const int column = orris::displayWidth(s.row(l.row).substr(0, at)),
                      width = orris::displayWidth(text);
            EXPECT_EQ(s.count(0, 8 * column, 18 * l.row, 8 * (column + width) - 1, 18 * l.row + 17), 8 * width * 18)
                << code << ": " << text << " over the figure";
        }
    }
}

}  // namespace
