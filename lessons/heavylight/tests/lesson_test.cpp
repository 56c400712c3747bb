// The Meselson–Stahl experiment generation by generation: the molecules in each column and the bands and
// counts in its tube follow semi-conservative replication, at a pace a class can follow.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "orris/screen_cells.h"
#include "orris/testkit.h"

namespace {

using orris::testkit::cells;
using orris::testkit::run;
using orris::testkit::Snapshot;

constexpr int kHeavy = 13, kLight = 11;

struct Bands {
    int light, hybrid, heavy;
    bool operator==(const Bands&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Bands& b) {
    return os << b.light << " light, " << b.hybrid << " hybrid, " << b.heavy << " heavy";
}

// The molecules drawn in a generation's column, sorted by their strands' isotopes.
Bands census(const Snapshot& s, int x, const std::vector<int>& ys) {
    Bands b{};
    for (int y : ys) {
        const bool heavy = s.count(kHeavy, x, y - 6, x + 56, y + 6) > 40;
        const bool light = s.count(kLight, x, y - 6, x + 56, y + 6) > 40;
        if (heavy && light) ++b.hybrid;
        else if (heavy) ++b.heavy;
        else if (light) ++b.light;
    }
    return b;
}

// What the tube at X shows: the counts on rows 18–20, and a band where its colours are.
Bands countsShown(const Snapshot& s, int x) {
    const auto number = [&](int row) {
        const std::string t = cells(s, x / 8, row, 2);
        return t.find_first_not_of(' ') == std::string::npos ? 0 : std::stoi(t);
    };
    return {number(18), number(19), number(20)};
}

Bands bandsShown(const Snapshot& s, int x) {
    const auto inside = [&](int colour, int y0, int y1) { return s.count(colour, x + 16, y0, x + 44, y1) > 0; };
    return {inside(kLight, 333, 336), inside(kHeavy, 353, 354) && inside(kLight, 350, 352), inside(kHeavy, 369, 372)};
}

std::vector<int> every(int first, int step, int n) {
    std::vector<int> ys;
    for (int k = 0; k < n; ++k) ys.push_back(first + step * k);
    return ys;
}

TEST(Heavylight, EachGenerationFollowsSemiConservativeReplication) {
    const auto r = run("heavylight", "key 1\nkey 1\nsnap p3\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto p3 = r.snap("p3");
    struct Generation {
        const char* name;
        int x;
        std::vector<int> molecules;  // centre heights
        Bands expected;
    };
    const std::vector<Generation> kGenerations = {
        {"P", 230, {150}, {0, 0, 1}},
        {"F1", 310, {100, 200}, {0, 2, 0}},
        {"F2", 390, every(44, 76, 4), {2, 2, 0}},
        {"F3", 470, every(19, 39, 8), {6, 2, 0}},
        {"F4", 550, [] {
             std::vector<int> ys;
             for (int y : every(19, 39, 8)) ys.insert(ys.end(), {y - 10, y + 10});
             return ys;
         }(), {14, 2, 0}},
    };
    for (const Generation& g : kGenerations) {
        EXPECT_EQ(census(p3, g.x, g.molecules), g.expected) << g.name << ": the molecules drawn";
        EXPECT_EQ(countsShown(p3, g.x), g.expected) << g.name << ": the counts in the tube";
        const Bands b = g.expected;
        EXPECT_EQ(bandsShown(p3, g.x), (Bands{b.light > 0, b.hybrid > 0, b.heavy > 0})) << g.name;
    }
    EXPECT_EQ(cells(p3, 66, 0, 4), "Ｆ4");
}

TEST(Heavylight, ParentTubeAndIsotopeLegends) {
    const auto r = run("heavylight", "key 1\nsnap p2\nkey 1\nsnap p3\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // Page 2 prints the legend after the parent's tube: its blanks cover the count, the band stays.
    const auto p2 = r.snap("p2");
    EXPECT_EQ(bandsShown(p2, 517), (Bands{0, 0, 1}));
    EXPECT_EQ(cells(p2, 64, 20, 2), "");
    // Light, hybrid and heavy pairs at the band heights: the mass numbers in their strands' colours and
    // the N in its own.
    const auto p3 = r.snap("p3");
    struct Row {
        int row;
        int firstGlyph, secondGlyph;
    };
    for (const Row& row : {Row{18, kLight, kLight}, Row{19, kLight, kHeavy}, Row{20, kHeavy, kHeavy}}) {
        EXPECT_EQ(cells(p3, 23, row.row, 5), " N- N") << row.row;
        for (auto [column, glyph] : {std::pair{23, row.firstGlyph}, {26, row.secondGlyph}}) {
            const int x0 = 8 * column, y0 = 18 * row.row;
            EXPECT_EQ(p3.count(glyph, x0, y0, x0 + 7, y0 + 7), p3.count(glyph, x0, y0, x0 + 7, y0 + 17))
                << "the glyph stays in the top of its cell";
            EXPECT_GT(p3.count(glyph, x0, y0, x0 + 7, y0 + 7), 8) << row.row << " column " << column;
            EXPECT_EQ(p3.attribute(column + 1, row.row), glyph == kLight ? '5' : '6');
        }
    }
    EXPECT_EQ(cells(p3, 28, 20, 2), " 1") << "page 3 prints the legend first: the parent's count shows";
}

TEST(Heavylight, GenerationsComeAtAPaceAClassCanFollow) {
    const auto r = run("heavylight", "key 1\nsnap p2\nkey 1\nsnap p3\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    double shown[2] = {};
    for (const auto& e : r.events("snap")) shown[e.get("name") == "p3"] = e.t;
    // The replications alone take six seconds; two more between each generation and the next.
    const double page3 = shown[1] - shown[0];
    EXPECT_GE(page3, 13000);
    EXPECT_LE(page3, 20000);
}

// The explanation's mass numbers are glyphs in running text: in English they stand where the translated
// sentence puts them, each in the cell before its N, as many as in Japanese.
TEST(Heavylight, MassNumbersFollowTheTranslatedText) {
    std::vector<int> perRow[2];
    for (int lang = 0; const char* code : {"ja", "en"}) {
        const auto r = run("heavylight", "key 1\nsnap p2\n", {{"ORRIS_LANG", code}});
        ASSERT_EQ(r.status, 0) << r.errors;
        const auto p2 = r.snap("p2");
        for (int row = 7; row <= 16; ++row) {
            EXPECT_EQ(p2.row(row).find("[1"), std::string::npos) << code << " row " << row << ": " << p2.row(row);
            int glyphs = 0;
            for (int column = 1; column < 80; ++column) {
                const auto isN = [&](int c) { return p2.attribute(c, row) == '5' || p2.attribute(c, row) == '6'; };
                if (!isN(column) || isN(column - 1)) continue;  // the full-width N takes two cells
                const char a = p2.attribute(column, row);
                const int x0 = 8 * (column - 1), y0 = 18 * row;
                EXPECT_GT(p2.count(a == '5' ? kLight : kHeavy, x0, y0, x0 + 7, y0 + 7), 8)
                    << code << ": the mass number before the N at column " << column << ", row " << row;
                ++glyphs;
            }
            perRow[lang].push_back(glyphs);
        }
        ++lang;
    }
    EXPECT_EQ(perRow[0], (std::vector<int>{1, 2, 1, 2, 0, 2, 0, 0, 0, 1}));
    const auto total = [](const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); };
    EXPECT_EQ(total(perRow[1]), total(perRow[0])) << "a sentence may carry one to the next row";
}

}  // namespace
