// A typed gene shows its strands, one tRNA at a time and the right amino acids, read back from the screen; a
// stop codon at any position ends the typing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orris/testkit.h"
#include "orris/text.h"

namespace {

using orris::testkit::keySteps;
using orris::testkit::run;
using orris::testkit::Snapshot;
using orris::testkit::words;

// The letters of a strand whose bases stand at column 14 + 4i on a row, trailing blanks dropped.
std::string strand(const Snapshot& s, int row) {
    std::string letters;
    for (int i = 1; i <= 15; ++i) letters += s.cells(14 + 4 * i, row, 2);
    return letters.substr(0, letters.find_last_not_of(' ') + 1);
}

struct Gene {
    std::vector<std::string> keys;  // typed keys, among them keys that must do nothing
    const char* gene;
    const char* complement;
    const char* mrna;
    std::vector<std::string> protein;  // as shown, a stop included
};

const std::vector<Gene>& genes() {
    static const std::vector<Gene> kGenes = {
        {{"T", "A", "C", "G", "G", "G", "A", "A", "A", "T", "T", "T", "C", "C", "C"},
         "ＴＡＣＧＧＧＡＡＡＴＴＴＣＣＣ", "ＡＴＧＣＣＣＴＴＴＡＡＡＧＧＧ", "ＡＵＧＣＣＣＵＵＵＡＡＡＧＧＧ",
         {"ﾒﾁｵﾆﾝ", "ﾌﾟﾛﾘﾝ", "ﾌｪﾆﾙｱﾗﾆﾝ", "ﾘｼﾝ", "ｸﾞﾘｼﾝ"}},
        // A stop codon at each position: ATT (UAA), ATC (UAG), ACT (UGA); keys after it do nothing.
        {{"A", "T", "T", "G", "G", "G"}, "ＡＴＴ", "ＴＡＡ", "ＵＡＡ", {"終止"}},
        {{"t", "a", "c", "1", "a", "t", "c", "g"}, "ＴＡＣＡＴＣ", "ＡＴＧＴＡＧ", "ＡＵＧＵＡＧ", {"ﾒﾁｵﾆﾝ", "終止"}},
        {{"ﾁ", "ｶ", "ｷ", "ENTER", "ｿ", "ｿ", "ｿ", "U", "ﾁ", "ｿ", "ｶ"}, "ＡＴＧＣＣＣＡＣＴ", "ＴＡＣＧＧＧＴＧＡ",
         "ＵＡＣＧＧＧＵＧＡ", {"ﾁﾛｼﾝ", "ｸﾞﾘｼﾝ", "終止"}},
        {{"C", "g", "A", "t", "SPACE", "t", "a", "G", "G", "T", "a", "t", "ｶ"}, "ＣＧＡＴＴＡＧＧＴＡＴＴ",
         "ＧＣＴＡＡＴＣＣＡＴＡＡ", "ＧＣＵＡＡＵＣＣＡＵＡＡ", {"ｱﾗﾆﾝ", "ｱｽﾊﾟﾗｷﾞﾝ", "ﾌﾟﾛﾘﾝ", "終止"}},
        {{"A", "A", "A", "G", "G", "G", "C", "C", "C", "T", "T", "T", "A", "C", "T"},
         "ＡＡＡＧＧＧＣＣＣＴＴＴＡＣＴ", "ＴＴＴＣＣＣＧＧＧＡＡＡＴＧＡ", "ＵＵＵＣＣＣＧＧＧＡＡＡＵＧＡ",
         {"ﾌｪﾆﾙｱﾗﾆﾝ", "ﾌﾟﾛﾘﾝ", "ｸﾞﾘｼﾝ", "ﾘｼﾝ", "終止"}},
    };
    return kGenes;
}

TEST(Readframe, TypedGeneBecomesItsProtein) {
    for (const Gene& g : genes()) {
        const auto r = run("readframe", keySteps(g.keys) + "snap end\n");
        ASSERT_EQ(r.status, 0) << g.gene << r.errors;
        const auto end = r.snap("end");
        ASSERT_TRUE(end.valid()) << g.gene;
        EXPECT_EQ(strand(end, 5), g.gene);
        EXPECT_EQ(strand(end, 3), g.complement);
        EXPECT_EQ(strand(end, 8), g.mrna);
        const auto shown = words(end.cells(18, 13, 62));
        EXPECT_EQ(shown, g.protein) << g.gene;
        const bool stops = g.protein.back() == "終止";
        // The stop's box in colour 5 and not joined; every other box in colour 3, the first joined from x = 138.
        const int stopColumn = 13 + 4 * (1 + 3 * (static_cast<int>(shown.size()) - 1)) + 3;
        EXPECT_EQ(end.count(5, 8 * stopColumn - 3, 235, 8 * stopColumn + 40, 253) > 20, stops) << g.gene;
        EXPECT_EQ(end.pixel(138, 244) == 11, g.protein.front() != "終止") << g.gene;
        if (stops) {
            EXPECT_NE(end.pixel(8 * stopColumn - 5, 244), 11) << g.gene << ": the stop is not joined";
            // No tRNA reads a stop codon: no anticodons, no tRNA, its label gone; the release factor instead.
            EXPECT_EQ(words(end.row(10)), std::vector<std::string>{"終結因子"}) << g.gene;
            EXPECT_EQ(words(end.row(11)), std::vector<std::string>{}) << g.gene;
            EXPECT_EQ(end.count(13, 0, 176, 639, 234), 0) << g.gene;
        }
        EXPECT_EQ(r.events("beep").size(), 1u) << "the stop or the closing question";
        if (stops)
            EXPECT_EQ(words(end.row(18)), words("●終了の暗号になりました。ここでタンパク質合成は終わりです。"));
        else
            EXPECT_EQ(end.row(18), "   ●遺伝子ＤＮＡと、ｍＲＮＡ、タンパク質のアミノ酸の関係がわかりましたか？");
        EXPECT_EQ(end.cells(3, 20, 52), "  Enter キーを押すと開始できます。         ESCで終了");
    }
}

TEST(Readframe, OnlyTheCurrentTrnaIsShown) {
    const auto r = run("readframe", keySteps(genes()[0].keys).substr(0, 6 * 6) + "snap two\n");
    const auto two = r.snap("two");
    ASSERT_TRUE(two.valid()) << r.errors;
    EXPECT_EQ(strand(two, 10), std::string(6, ' ') + "ＧＧＧ") << "the anticodons of codon 2 only";
    EXPECT_EQ(words(two.row(11)), std::vector<std::string>{"tRNA"});
    EXPECT_EQ(two.cells(25, 11, 4), "tRNA");
    EXPECT_EQ(two.count(13, 140, 199, 226, 234), 0) << "the first tRNA and its link are gone";
    EXPECT_GT(two.count(13, 236, 200, 322, 202), 200) << "the second tRNA";
    EXPECT_EQ(words(two.cells(18, 13, 62)), (std::vector<std::string>{"ﾒﾁｵﾆﾝ", "ﾌﾟﾛﾘﾝ"}));
}

TEST(Readframe, EscEndsWhileTypingAndAtTheEnd) {
    struct Case {
        std::string keys;
        const char* what;
    };
    for (const Case& c : {Case{"key T\nkey A\nkey ESC\n", "while typing"},
                          Case{keySteps(genes()[1].keys) + "key A\nkey 1\nkey ESC\n", "at the end prompt"}}) {
        const auto r = run("readframe", c.keys + "snap never\n");
        ASSERT_EQ(r.status, 0) << c.what << r.errors;
        EXPECT_FALSE(r.snap("never").valid()) << c.what;
        EXPECT_FALSE(r.has("script-end")) << c.what;
        EXPECT_EQ(r.events("caption").at(0).get("text"), "塩基配列とアミノ酸配列    READFRAME");
    }
}

TEST(Readframe, EnterStartsAFreshGene) {
    const auto r = run("readframe", keySteps(genes()[0].keys) + "key G\nsnap end\nkey ENTER\nkey c\nsnap again\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(strand(r.snap("end"), 5), genes()[0].gene) << "G at the end prompt does nothing";
    const auto again = r.snap("again");
    EXPECT_EQ(strand(again, 5), "Ｃ");
    EXPECT_EQ(strand(again, 8), "Ｇ");
    EXPECT_EQ(words(again.cells(18, 13, 62)).size(), 0u);
    EXPECT_EQ(again.count(11, 0, 235, 639, 253), 0) << "no chain left";
}

// In either language the strands' names end clear of the first bases, and an amino acid's box closes round
// its name as shown, however long the name is there.
TEST(Readframe, LabelsAndNameBoxesFitTheLanguage) {
    constexpr int kNameBox = 3;  // magenta
    for (const char* code : {"ja", "en"}) {
        const auto r = run("readframe", "key T\nkey A\nkey C\nsnap codon\nkey ESC\n", {{"ORRIS_LANG", code}});
        ASSERT_EQ(r.status, 0) << r.errors;
        const auto s = r.snap("codon");
        for (int row : {3, 5}) {
            const std::string text = s.row(row);
            const std::size_t first = text.find_first_not_of(' '), end = text.find("  ", first);
            ASSERT_NE(first, std::string::npos) << code << " row " << row;
            const int column = orris::displayWidth(text.substr(0, first)),
                      width = orris::displayWidth(text.substr(first, end - first));
            EXPECT_EQ(s.count(0, 8 * column, 18 * row, 8 * (column + width) - 1, 18 * row + 17), 8 * width * 18)
                << code << ": the name on row " << row << " over a base";
        }
        // The amino acid is the last word on its row, after the row's name.
        const std::string protein = s.row(13);
        const std::size_t end = protein.find_last_not_of(' ') + 1, at = protein.rfind(' ', end - 1) + 1;
        const int column = orris::displayWidth(protein.substr(0, at)),
                  width = orris::displayWidth(protein.substr(at, end - at));
        ASSERT_GT(column, 16) << code << ": " << protein;
        const auto edge = [&](int x0, int x1) {
            for (int x = x0; x <= x1; ++x)
                if (s.count(kNameBox, x, 236, x, 252) >= 16) return true;  // the bond meets the left side
            return false;
        };
        EXPECT_TRUE(edge(8 * column - 8, 8 * column - 1)) << code << ": the box's left side";
        EXPECT_TRUE(edge(8 * (column + width), 8 * (column + width) + 8)) << code << ": its right side";
        EXPECT_LT(s.count(kNameBox, 8 * column, 236, 8 * (column + width) - 1, 252), 17 * 8 * width / 2)
            << code << ": no side across the name";
    }
}

}  // namespace
