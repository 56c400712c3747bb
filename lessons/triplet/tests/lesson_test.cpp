// The genetic-code lesson: its page frame, the superscripts of page 1, the experiment of page 2 and the
// codon table a student reads on page 3.
#include <gtest/gtest.h>

#include <string>

#include "orris/genetic_code.h"
#include "orris/frame_checks.h"
#include "orris/figures.h"
#include "orris/inprocess.h"
#include "orris/testkit.h"

namespace {

using orris::testkit::run;
using orris::testkit::Snapshot;

std::string counter(const Snapshot& s) { return s.cells(74, 0, 5); }

TEST(Triplet, EachPageTakesOnlyItsKeys) {
    // Keys no page takes, then a page's own keys; ESC and 3 count only on page 3.
    const auto r = run("triplet",
                       "key 2\nkey ﾌ\nkey ESC\nkey 3\nkey ｱ\nkey x\nsnap stay1\nkey ﾇ\n"
                       "key ESC\nkey 3\nkey 4\nsnap stay2\nkey ﾌ\nsnap back1\nkey 1\nkey 2\nsnap back2\nkey 1\nkey 1\n"
                       "snap p3\nkey 1\nsnap wrap\nkey 1\nkey 1\nkey ESC\nsnap never\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.events("caption").at(0).get("text"), " 遺伝暗号の解明　　　  TRIPLET");
    EXPECT_EQ(counter(r.snap("stay1")), "(1/3)");
    EXPECT_EQ(counter(r.snap("stay2")), "(2/3)");
    EXPECT_EQ(counter(r.snap("back1")), "(1/3)") << "ﾌ goes back like 2";
    EXPECT_EQ(counter(r.snap("back2")), "(1/3)");
    const auto p3 = r.snap("p3");
    EXPECT_EQ(counter(p3), "(3/3)");
    EXPECT_EQ(p3.row(22), "  もう一度：１    一つ前に戻る：２     形質発現：３    終了：ESC") << "blanks read as spaces";
    EXPECT_EQ(p3.attribute(2, 22), '0') << "black on the white prompt box";
    EXPECT_EQ(p3.attribute(20, 22), '6');
    EXPECT_EQ(counter(r.snap("wrap")), "(1/3)") << "1 on the last page starts again";
    EXPECT_FALSE(r.snap("never").valid()) << "ESC ends on page 3";
    EXPECT_FALSE(r.has("script-end"));
    EXPECT_EQ(r.events("beep").size(), 3u * 4u) << "page 2 was shown four times";
}

TEST(Triplet, ThreeOnTheLastPageStartsSynthesis) {
    const bool built = orris::testkit::built("SYNTHFLOW");
    for (const char* key : {"3", "ｱ"}) {
        const auto r = run("triplet", std::string("key 1\nkey 1\nkey ") + key + "\nsnap never\n");
        if (!built) {
            orris::testkit::expectStayedWithout(r, "SYNTHFLOW", key);
            continue;
        }
        ASSERT_EQ(r.status, 0) << r.errors;
        ASSERT_EQ(r.events("run").size(), 1u) << key;
        EXPECT_EQ(r.events("run")[0].get("program"), "SYNTHFLOW");
        EXPECT_FALSE(r.snap("never").valid());
    }
}

TEST(Triplet, PowersOfFourCountTheOrders) {
    const auto p1 = run("triplet", "snap p1\n").snap("p1");
    EXPECT_EQ(p1.cells(53, 14, 9), "･  ４種類");
    EXPECT_EQ(p1.cells(49, 15, 9), "４ ＝１６");
    EXPECT_EQ(p1.cells(49, 16, 9), "４ ＝６４");
    EXPECT_EQ(p1.attribute(56, 14), '6');
    EXPECT_EQ(p1.attribute(54, 15), '6');
    // The powers stand in the top of the blank cell after the 4, in the small digits the mass numbers of the
    // phage lesson use.
    const auto shared = [](std::string_view digit) {
        orris::InProcessRuntime rt;
        orris::toolkit::smallNumber(0, 0, digit, orris::Colour::White);
        std::string g;
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col < 6; ++col) g += rt.pixel(col, row) == 15 ? '#' : '.';
        return g;
    };
    const auto shown = [&](int row) {
        std::string g;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 6; ++x) g += p1.pixel(8 * 51 + x, 18 * row + y) == 15 ? '#' : '.';
        return g;
    };
    EXPECT_EQ(shown(15), shared("2")) << "the power 2";
    EXPECT_EQ(shown(16), shared("3")) << "the power 3";
    EXPECT_EQ(p1.row(6).substr(0, 19), std::string(19, ' ')) << "the scheme starts at column 19";
    EXPECT_GT(p1.count(5, 100, 84, 160, 144), 50) << "the replication loop";
}

TEST(Triplet, PolyUGivesPhenylalanineStepByStep) {
    const auto r = run("triplet", "key 1\nsnap p2\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto p2 = r.snap("p2");
    EXPECT_EQ(p2.row(10).substr(0, 4 + 8 * 3 + 5 * 3), "    ＵＵＵＵＵＵＵＵ･････");
    EXPECT_EQ(p2.cells(41, 9, 10), "タンパク質");
    EXPECT_EQ(p2.cells(41, 10, 37), "ﾌｪﾆﾙｱﾗﾆﾝ－ﾌｪﾆﾙｱﾗﾆﾝ－ﾌｪﾆﾙｱﾗﾆﾝ－･･･････");
    EXPECT_GT(p2.count(13, 250, 179, 270, 189), 10) << "the cell-free system";
    const auto beeps = r.events("beep");
    ASSERT_EQ(beeps.size(), 3u);
    // One second before the first step and between the steps.
    EXPECT_NEAR(beeps[1].t - beeps[0].t, 1000, 50);
    EXPECT_NEAR(beeps[2].t - beeps[1].t, 1000, 50);
}

TEST(Triplet, CodonTableShowsEveryCodonWithItsAminoAcid) {
    const auto p3 = run("triplet", "key 1\nkey 1\nsnap p3\n").snap("p3");
    const std::string bases = "UCAG";
    int stops = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) {
                const int column = 4 + 17 * j, row = 2 + 4 * i + k;
                const std::string codon = p3.cells(column, row, 3);
                ASSERT_EQ(codon, (std::string{bases[i], bases[j], bases[k]})) << column << "," << row;
                // The name the line shows is the table's entry for the codon the line names.
                const std::string_view name = orris::toolkit::CD[orris::toolkit::codon(i, j, k)];
                const std::string shown = p3.cells(column + 5, row, 11);
                EXPECT_EQ(shown.substr(0, name.size()), name) << codon;
                const bool stop = name == orris::toolkit::kStop;
                stops += stop;
                EXPECT_EQ(p3.attribute(column + 5, row), stop ? '5' : '6') << codon;
                EXPECT_EQ(p3.attribute(column, row), '7') << codon;
            }
    EXPECT_EQ(stops, 3);
    // The third base: often a change there keeps the amino acid (UUU and UUC both phenylalanine), but not
    // always (UUA is leucine), so it is not meaningless.
    const std::string note = p3.row(20) + p3.row(21);
    EXPECT_EQ(note.find("意味をもたない"), std::string::npos) << note;
    EXPECT_NE(note.find("同じアミノ酸"), std::string::npos) << note;
    EXPECT_NE(note.find("多い"), std::string::npos) << note;
    EXPECT_EQ(p3.cells(38, 14, 15), "GAU  ｱｽﾊﾟﾗｷﾞﾝ酸");
    EXPECT_EQ(p3.cells(4, 13, 10), "AUG  ﾒﾁｵﾆﾝ");
    // The grid: 4 × 4 cells of 136 × 72 pixels.
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(p3.pixel(24 + 136 * i, 200), 15) << "vertical " << i;
        EXPECT_EQ(p3.pixel(300, 35 + 72 * i), 15) << "horizontal " << i;
    }
}

// In English every cell of the table names its amino acid short enough to end before the next codon.
TEST(Triplet, InEnglishTheCodonTableNamesFitTheirCells) {
    const auto r = run("triplet", "key 1\nkey 1\nsnap p3\n", {{"ORRIS_LANG", "en"}});
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto p3 = r.snap("p3");
    struct Cell {
        int column, row;
        const char* shown;
    };
    for (Cell c : {Cell{4, 2, "UUU  Phe         UCU"}, Cell{38, 4, "UAA  Stop        UGA"}, Cell{4, 13, "AUG  Met         ACG"},
                   Cell{38, 14, "GAU  Asp         GGU"}})
        EXPECT_EQ(p3.cells(c.column, c.row, 20), c.shown);
}

}  // namespace
