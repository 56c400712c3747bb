// The one page as the learner sees it: the frame's row, and a gene whose copies on the screen pair with it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "orris/frame_checks.h"
#include "orris/testkit.h"
#include "orris/text.h"

namespace {

using orris::testkit::built;
using orris::testkit::RunKey;

using orris::testkit::run;
using orris::testkit::Snapshot;

constexpr int kBases = 15;

// The character whose cell starts at `column` of `row`; "" for a blank or the second half of a wide one.
std::string cellAt(const Snapshot& s, int column, int row) {
    int at = 0;
    for (char32_t cp : orris::decodeUtf8(s.row(row))) {
        if (at == column) return cp == U' ' ? "" : orris::encodeUtf8(cp);
        at += orris::columnsOf(cp);
        if (at > column) break;
    }
    return "";
}

// Base n of a strand as the screen shows it: the letter on text row `row` and the colour of the bar at y.
struct Base {
    std::string letter;
    int colour;
};
Base baseAt(const Snapshot& s, int n, int row, int y) { return {cellAt(s, 14 + 4 * n, row), s.pixel(32 * n + 110, y)}; }

// One colour a letter, whichever strand it stands on.
const std::map<std::string, int> kColours = {{"Ａ", 5}, {"Ｇ", 7}, {"Ｔ", 9}, {"Ｃ", 11}, {"Ｕ", 13}};
const std::map<std::string, std::string> kDnaPartner = {{"Ａ", "Ｔ"}, {"Ｇ", "Ｃ"}, {"Ｔ", "Ａ"}, {"Ｃ", "Ｇ"}};
const std::map<std::string, std::string> kRnaPartner = {{"Ａ", "Ｕ"}, {"Ｇ", "Ｃ"}, {"Ｔ", "Ａ"}, {"Ｃ", "Ｇ"}};

struct StrandRow {
    const char* name;
    int letterRow, barY;
    const std::map<std::string, std::string>* partner;  // from the gene's letter; none for the gene itself
};
constexpr int kGeneRow = 11, kGeneBarY = 205;

// The gene as the screen shows it, one letter a base; each letter in its own colour.
std::string geneOn(const Snapshot& s) {
    std::string gene;
    for (int n = 1; n <= kBases; ++n) {
        const Base g = baseAt(s, n, kGeneRow, kGeneBarY);
        EXPECT_TRUE(kDnaPartner.count(g.letter)) << "gene base " << n << " reads '" << g.letter << "'";
        if (kDnaPartner.count(g.letter)) {
            EXPECT_EQ(g.colour, kColours.at(g.letter)) << "gene base " << n;
        }
        gene += g.letter;
    }
    return gene;
}

// The first `bases` bases of a strand pair with the gene's, each letter in its own colour, never in its
// partner's.
void checkPairs(const Snapshot& s, const StrandRow& strand, int bases) {
    for (int n = 1; n <= bases; ++n) {
        const Base g = baseAt(s, n, kGeneRow, kGeneBarY);
        const Base b = baseAt(s, n, strand.letterRow, strand.barY);
        if (!strand.partner->count(g.letter)) continue;
        EXPECT_EQ(b.letter, strand.partner->at(g.letter)) << strand.name << " base " << n;
        if (kColours.count(b.letter)) {
            EXPECT_EQ(b.colour, kColours.at(b.letter)) << strand.name << " base " << n;
        }
        EXPECT_NE(b.colour, g.colour) << strand.name << " base " << n << " shares its partner's colour";
    }
}

TEST(Polymerase, MessengerPairsWithTheGeneItWasCopiedFrom) {
    const StrandRow complement{"complementary strand", 9, 168, &kDnaPartner};
    const StrandRow raised{"raised strand", 7, 136, &kDnaPartner};
    const StrandRow inGap{"mRNA in the gap", 9, 168, &kRnaPartner};
    const StrandRow below{"mRNA below", 15, 276, &kRnaPartner};
    for (const char* clock : {"08:00:00", "10:00:00", "13:37:11", "23:59:59"}) {
        // Ten seconds in, ten bases have parted and eight mRNA bases stand in the gap.
        const auto r = run("polymerase", "wait 1000\nsnap mid\nwait 2000\nsnap end\nkey 1\nwait 3000\nsnap again\n",
                           {{"ORRIS_CLOCK", clock}});
        ASSERT_EQ(r.status, 0) << clock << r.errors;
        SCOPED_TRACE(clock);
        const auto mid = r.snap("mid"), end = r.snap("end");
        const std::string gene = geneOn(end);
        EXPECT_EQ(geneOn(mid), gene);
        checkPairs(mid, raised, 10);
        checkPairs(mid, inGap, 8);
        checkPairs(end, complement, kBases);
        checkPairs(end, below, kBases);
        // Right of the strands (the bottom backbone reaches x = 620) nothing of the slides is left.
        EXPECT_EQ(end.count(0, 621, 120, 639, 300), 19 * 181) << clock;
        const auto againSnap = r.snap("again");
        std::string again;
        for (int n = 1; n <= kBases; ++n) again += baseAt(againSnap, n, kGeneRow, kGeneBarY).letter;
        EXPECT_NE(again, gene) << clock << ": a new gene each time the page is shown";
    }
}

TEST(Polymerase, FrameRowAndKeys) {
    const auto r = run("polymerase", "key 4\nkey ｳ\nkey ENTER\nsnap end\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.events("caption").at(0).get("text"), " ｍＲＮＡの合成（転写）　　POLYMERASE");
    const auto end = r.snap("end");
    EXPECT_EQ(end.row(0), std::string(74, ' ') + "(1/1)");
    // A full-width blank reads as two blanks.
    EXPECT_EQ(end.row(22), "  もう一度：１    遺伝暗号の解明：２    タンパク質合成：３    終了：ESC");
    EXPECT_EQ(end.attribute(2, 22), '0') << "black on the white prompt box";
    EXPECT_EQ(end.pixel(5, 394), 15);
    EXPECT_EQ(end.pixel(120, 412), 15);
    EXPECT_EQ(end.pixel(121, 412), 0);
    EXPECT_EQ(end.attribute(20, 22), '7');
    EXPECT_TRUE(r.has("script-end")) << "4 and Enter are not taken";
    EXPECT_FALSE(r.has("run"));

    const auto again = run("polymerase", "key ﾇ\nsnap again\nkey ESC\nsnap never\n");
    ASSERT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(again.snap("again").row(22).substr(0, 8), "  もう");
    EXPECT_FALSE(again.snap("never").valid()) << "ESC ends the lesson";
}

TEST(Polymerase, RunKeysReplaceTheLesson) {
    for (RunKey k : {RunKey{"2", "TRIPLET"}, RunKey{"ﾌ", "TRIPLET"}, RunKey{"3", "SYNTHFLOW"}, RunKey{"ｱ", "SYNTHFLOW"}}) {
        const auto r = run("polymerase", std::string("key ") + k.key + "\nsnap never\n");
        if (!built(k.program)) {
            orris::testkit::expectStayedWithout(r, k.program, k.key);
            continue;
        }
        ASSERT_EQ(r.status, 0) << k.key << r.errors;
        const auto runs = r.events("run");
        ASSERT_EQ(runs.size(), 1u) << k.key;
        EXPECT_EQ(runs[0].get("program"), k.program);
        EXPECT_FALSE(r.snap("never").valid());
    }
}

// In English the strands' names are longer than the Japanese; each still ends a blank before its bases.
TEST(Polymerase, InEnglishStrandNamesEndBeforeTheBases) {
    const auto r = run("polymerase", "wait 3000\nsnap end\n", {{"ORRIS_LANG", "en"}});
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto end = r.snap("end");
    EXPECT_EQ(end.cells(9, 9, 9), " Coding  ");
    EXPECT_EQ(end.cells(9, 11, 9), "Template ");
    for (int row : {9, 11}) EXPECT_NE(cellAt(end, 18, row), "") << "the first base of row " << row;
}

}  // namespace
