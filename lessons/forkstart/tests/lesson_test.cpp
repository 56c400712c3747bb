// Replication introduced: the graph of the DNA a cell holds, base pairs that always fit, and the replication
// that ends in two identical DNAs.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "orris/screen_cells.h"
#include "orris/testkit.h"

namespace {

using orris::testkit::cells;
using orris::testkit::run;
using orris::testkit::Snapshot;

constexpr int kPairs = 15;

// A base box as the learner sees it: its letter and the colour of its bar.
struct Base {
    std::string letter;
    int colour;
};

int left(int i) { return 32 * i + 108; }

// The bases of one strand: letters on `row`, bar colour at height `barY`.
std::vector<Base> strand(const Snapshot& s, int row, int barY) {
    std::vector<Base> bases;
    for (int i = 1; i <= kPairs; ++i) bases.push_back({cells(s, 14 + 4 * i, row, 2), s.pixel(left(i) + 2, barY)});
    return bases;
}

const std::map<std::string, std::pair<std::string, int>> kPartner = {
    // letter → its complement, and the letter's colour
    {"Ａ", {"Ｔ", 5}}, {"Ｔ", {"Ａ", 9}}, {"Ｇ", {"Ｃ", 7}}, {"Ｃ", {"Ｇ", 11}},
};

// Every pair of the two strands complementary, each letter on a bar of its own colour.
void expectPairs(const std::vector<Base>& upper, const std::vector<Base>& lower, const std::string& what) {
    for (int i = 0; i < kPairs; ++i) {
        const auto partner = kPartner.find(lower[i].letter);
        ASSERT_NE(partner, kPartner.end()) << what << " position " << i + 1 << ": " << lower[i].letter;
        EXPECT_EQ(upper[i].letter, partner->second.first) << what << " position " << i + 1;
        EXPECT_EQ(lower[i].colour, partner->second.second) << what << " position " << i + 1;
        EXPECT_EQ(upper[i].colour, kPartner.at(partner->second.first).second) << what << " position " << i + 1;
    }
}

std::string letters(const std::vector<Base>& bases) {
    std::string s;
    for (const Base& b : bases) s += b.letter;
    return s;
}

// A tip or bump (A, C) fills the middle of the pairing end; a notch (T, G) leaves it empty.
bool tipAt(const Snapshot& s, int i, int y) { return s.pixel(left(i) + 11, y) != 0; }

TEST(Forkstart, PairsFitWhateverTheClock) {
    std::set<std::string> sequences;
    for (const char* clock : {"08:15:00", "10:00:00", "13:37:11", "23:59:58"}) {
        const auto r = run("forkstart", "key 1\nsnap p2\n", {{"ORRIS_CLOCK", clock}});
        ASSERT_EQ(r.status, 0) << r.errors;
        const auto p2 = r.snap("p2");
        const auto upper = strand(p2, 14, 260), lower = strand(p2, 16, 300);
        expectPairs(upper, lower, clock);
        for (int i = 1; i <= kPairs; ++i) {
            // The lower bar's end points up to 283, the upper's down to 278: tip faces notch.
            const bool lowerTip = tipAt(p2, i, 285), upperTip = tipAt(p2, i, 276);
            const std::string& l = lower[static_cast<std::size_t>(i - 1)].letter;
            EXPECT_EQ(lowerTip, l == "Ａ" || l == "Ｃ") << clock << " position " << i << " " << l;
            EXPECT_NE(lowerTip, upperTip) << clock << " position " << i;
        }
        sequences.insert(letters(lower));
    }
    EXPECT_GT(sequences.size(), 1u) << "the pairs come from the clock";
}

TEST(Forkstart, ReplicationEndsInTwoIdenticalDnas) {
    for (const char* clock : {"09:00:00", "14:22:33"}) {
        const auto r = run("forkstart", "key 1\nsnap p2\nkey 1\nsnap p3\nkey ﾌ\nsnap p2again\nkey 1\nkey 3\nsnap again\n",
                           {{"ORRIS_CLOCK", clock}});
        ASSERT_EQ(r.status, 0) << r.errors;
        const auto p3 = r.snap("p3");
        // Upper DNA: the old upper strand moved up, the continuous new strand; lower DNA: the new strand
        // laid down in fragments, the old lower strand moved down.
        const auto oldUpper = strand(p3, 5, 100), leading = strand(p3, 7, 136);
        const auto lagging = strand(p3, 11, 208), oldLower = strand(p3, 13, 244);
        expectPairs(oldUpper, leading, std::string(clock) + " upper DNA");
        expectPairs(lagging, oldLower, std::string(clock) + " lower DNA");
        EXPECT_EQ(letters(oldUpper), letters(lagging)) << clock;
        EXPECT_EQ(letters(leading), letters(oldLower)) << clock;
        for (int row : {8, 9, 10}) EXPECT_EQ(cells(p3, 18, row, 62), "") << "nothing left between the two DNAs";
        // Backbones with antiparallel heads: left on the upper strand of each DNA, right on the lower.
        for (auto [x, y] : {std::pair{112, 88}, {621, 148}, {112, 197}, {621, 256}})
            EXPECT_EQ(p3.count(13, x - 3, y - 5, x + 3, y + 5) > 7, true) << "arrowhead at " << x << "," << y;

        EXPECT_EQ(letters(strand(r.snap("p2"), 16, 300)), letters(strand(r.snap("p2again"), 16, 300)))
            << "page 2 shows the same pairs every time";
        EXPECT_NE(letters(leading), letters(strand(r.snap("again"), 7, 136))) << "3 replays with a new sequence";
    }
}

TEST(Forkstart, BuiltStepByStepAtAPaceAClassCanFollow) {
    const auto r = run("forkstart", "snap p1\nkey 1\nkey 1\nsnap p3\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto p1 = r.snap("p1");
    // The amount of DNA: one unit in G1, doubled through S, halved at the end of division.
    struct Pixel {
        int x, y, colour;
    };
    for (Pixel p : {Pixel{200, 287, 13}, {240, 266, 13}, {240, 300, 3}, {280, 237, 13}, {450, 237, 13},
                    {487, 260, 13}, {510, 287, 13}, {450, 287, 0}, {200, 237, 0}})
        EXPECT_EQ(p1.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    for (int x : {450, 550})  // nuclei of the mother and a daughter
        EXPECT_EQ(p1.pixel(x, x == 450 ? 100 : 70), 5);

    double shown[2] = {};
    for (const auto& e : r.events("snap")) shown[e.get("name") == "p3"] = e.t;
    // Page 1: four text steps and eight graph steps a second apart, each with a beep; page 3: a second a
    // base, a beep for each base of the continuous strand.
    std::size_t beepsOnPage1 = 0, beepsOnPage3 = 0;
    for (const auto& e : r.events("beep")) (e.t < shown[0] ? beepsOnPage1 : beepsOnPage3) += 1;
    EXPECT_EQ(beepsOnPage1, 12u);
    EXPECT_EQ(beepsOnPage3, 15u);
    EXPECT_GE(shown[0], 13000) << "page 1 builds over thirteen seconds";
    EXPECT_GE(shown[1] - shown[0], 18000) << "page 3 replicates over eighteen seconds";
}

}  // namespace
