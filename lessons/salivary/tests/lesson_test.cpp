// The chromosome as the learner sees it: one band pattern on both pages, puffs that leave the bands whole
// when they close, the text beside the figure, and the frame's rows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "orris/testkit.h"
#include "orris/text.h"

namespace {

using orris::testkit::run;
using orris::testkit::Snapshot;

constexpr int kTop = 56, kBottom = 326, kPageOneX = 536;

// The rows each puff covers, a row of margin included.
struct Rows {
    int from, to;
};
constexpr Rows kPuffA{159, 221}, kPuffB{67, 143}, kPuffC{246, 314};

bool within(int y, const std::vector<Rows>& covered) {
    for (Rows r : covered)
        if (y >= r.from && y <= r.to) return true;
    return false;
}

// Band line y of the chromosome centred at x, as the pixels across it.
std::vector<int> band(const Snapshot& s, int x, int y) {
    std::vector<int> line;
    for (int dx = -26; dx <= 26; ++dx) line.push_back(s.pixel(x + dx, y));
    return line;
}

// The text cells that show a character: (column, row).
std::vector<std::pair<int, int>> inkedCells(const Snapshot& s) {
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < 24; ++row) {
        int column = 0;
        for (char32_t cp : orris::decodeUtf8(s.row(row))) {
            const int width = orris::columnsOf(cp);
            if (cp != U' ')
                for (int c = column; c < column + width; ++c) cells.push_back({c, row});
            column += width;
        }
    }
    return cells;
}

TEST(Salivary, BothPagesShowOneBandPattern) {
    const auto r = run("salivary", "snap puff\nkey ENTER\nsnap p1\nkey 1\nsnap p2\nkey 2\nkey ENTER\nsnap redrawn\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto p1 = r.snap("p1"), p2 = r.snap("p2");
    int solid = 0;
    for (int y = kTop; y <= kBottom; ++y) {
        if (band(p1, kPageOneX, y) == band(p1, kPageOneX, kTop - 1)) ADD_FAILURE() << "no band line at " << y;
        solid += p1.count(13, kPageOneX - 17, y, kPageOneX + 17, y) == 35;
    }
    EXPECT_GT(solid, 70) << "about four lines in nine are solid";
    EXPECT_LT(solid, 170);

    // The puffs each stage shows on page 2; page 1 shows puff A.
    const std::vector<std::vector<Rows>> stagePuffs = {
        {kPuffA}, {kPuffA, kPuffB}, {kPuffA, kPuffB}, {kPuffA, kPuffB, kPuffC}, {kPuffA, kPuffB, kPuffC}};
    for (int J = 0; J < 5; ++J) {
        int compared = 0;
        for (int y = kTop; y <= kBottom; ++y) {
            if (within(y, stagePuffs[static_cast<std::size_t>(J)])) continue;
            EXPECT_EQ(band(p2, 80 + 120 * J, y), band(p1, kPageOneX, y)) << "stage " << J << ", line " << y;
            ++compared;
        }
        EXPECT_GT(compared, 60);
    }
    // Back on page 1 within the same hour, the same pattern is drawn again.
    const auto redrawn = r.snap("redrawn");
    for (int y = kTop; y <= kBottom; ++y)
        EXPECT_EQ(band(redrawn, kPageOneX, y), band(p1, kPageOneX, y)) << "line " << y;
}

TEST(Salivary, PatternChangesOnlyWithTheHour) {
    const auto bands = [](const char* clock) {
        const auto s = run("salivary", "snap s\n", {{"ORRIS_CLOCK", clock}}).snap("s");
        std::vector<std::vector<int>> lines;
        for (int y = kTop; y <= kBottom; ++y)
            if (!within(y, {kPuffA})) lines.push_back(band(s, kPageOneX, y));
        return lines;
    };
    const auto ten = bands("10:00:00");
    EXPECT_EQ(bands("10:59:40"), ten);
    EXPECT_NE(bands("11:00:00"), ten);
}

TEST(Salivary, ClosedPuffsLeaveTheChromosomeWhole) {
    // At the prompt only puff A has been open; by the end B and C have opened and closed again, and A is
    // back. Everything but the arrow, redrawn in another colour, is as it was.
    const auto r = run("salivary", "snap before\nkey ENTER\nsnap after\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto before = r.snap("before"), after = r.snap("after");
    for (int y = 40; y <= 340; ++y)
        for (int x = 460; x <= 639; ++x) {
            if (x >= 565 && y >= 208 && y <= 240) continue;  // the arrow
            ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << "at " << x << "," << y;
        }
    EXPECT_EQ(after.pixel(581, 226), 7) << "the arrow again, in grey";
}

TEST(Salivary, TextStandsBesideTheFigures) {
    const auto r = run("salivary", "snap prompt\nkey ENTER\nwait 150\nsnap puffB\nwait 200\nsnap puffC\n"
                                   "wait 300\nsnap p1\nkey 1\nsnap p2\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    for (const char* name : {"prompt", "puffB", "puffC", "p1", "p2"}) {
        const auto s = r.snap(name);
        for (auto [column, row] : inkedCells(s)) {
            if (row >= 22) continue;  // the prompt row stands on its box
            EXPECT_EQ(s.count(0, 8 * column, 18 * row, 8 * column + 7, 18 * row + 17), 8 * 18)
                << name << ": text over a figure at column " << column << ", row " << row;
        }
    }
}

TEST(Salivary, FrameRowsAndKeys) {
    const auto r = run("salivary", "key 1\nkey 2\nkey ESC\nsnap step\nkey ENTER\nkey 2\nkey ESC\nkey 3\nsnap p1\n"
                                   "key ﾇ\nsnap p2\nkey ｱ\nsnap same\nkey ﾌ\nkey ENTER\nkey 1\nkey ESC\nsnap never\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.events("caption").at(0).get("text"), " だ液腺染色体とパフ　　　　SALIVARY");
    struct Row {
        const char* snap;
        const char* counter;
        const char* prompt;  // a full-width blank reads as two blanks; trailing blanks are not read
        int boxRight;
    };
    for (Row w : {Row{"step", "(1/2)", " 次のステップ：Enterｷｰ", 180}, Row{"p1", "(1/2)", "  次に進む：１", 120},
                  Row{"p2", "(2/2)", "  もう一度：１    一つ前に戻る：２    この図をもう一度：３  終了：ESC", 120},
                  Row{"same", "(2/2)", "  もう一度：１    一つ前に戻る：２    この図をもう一度：３  終了：ESC", 120}}) {
        const auto s = r.snap(w.snap);
        ASSERT_TRUE(s.valid()) << w.snap;
        EXPECT_EQ(s.row(0), std::string(74, ' ') + w.counter) << w.snap;
        // What an earlier, longer prompt left in black on black may follow.
        EXPECT_EQ(s.row(22).substr(0, std::string(w.prompt).size()), w.prompt) << w.snap;
        EXPECT_EQ(s.attribute(3, 22), '0') << w.snap;
        EXPECT_EQ(s.pixel(5, 395), 15) << w.snap;
        EXPECT_EQ(s.pixel(w.boxRight, 413), 15) << w.snap;
        EXPECT_EQ(s.pixel(w.boxRight + 1, 413), 0) << w.snap;
    }
    EXPECT_EQ(r.snap("p2").attribute(20, 22), '6') << "the other legends in yellow";
    EXPECT_FALSE(r.snap("never").valid()) << "ESC on page 2 ends the lesson";
    EXPECT_FALSE(r.has("script-end"));
}

}  // namespace
