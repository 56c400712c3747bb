// Linked genes make only AB and ab gametes; crossing-over between the inner chromatids adds Ab and aB.
#include <gtest/gtest.h>

#include <string>

#include "orris/testkit.h"

namespace {

using orris::testkit::run;

TEST(Tethered, CrossingOverAddsTheRecombinantGametes) {
    const auto r = run("tethered", "snap p1\nkey 1\nsnap p2\nkey 1\nsnap p3\n");
    ASSERT_EQ(r.status, 0) << r.errors;

    struct Gamete {
        const char* page;
        int x, yUpper, yLower;  // points on the gamete's chromosome above and below its middle
        int upperColour, lowerColour;
        int column, upperRow, lowerRow;
        const char* upperGene;
        const char* lowerGene;
    };
    const Gamete kGametes[] = {
        {"p1", 435, 175, 215, 3, 3, 54,  9, 11, "A", "B"},
        {"p1", 435, 265, 305, 3, 3, 54, 14, 16, "A", "B"},
        {"p1", 539, 175, 215, 5, 5, 67,  9, 11, "a", "b"},
        {"p1", 539, 265, 305, 5, 5, 67, 14, 16, "a", "b"},
        {"p2", 435, 157, 197, 3, 3, 54,  8, 10, "A", "B"},
        {"p2", 435, 265, 300, 3, 5, 54, 14, 16, "A", "b"},
        {"p2", 539, 157, 197, 5, 5, 67,  8, 10, "a", "b"},
        {"p2", 539, 265, 300, 5, 3, 67, 14, 16, "a", "B"},
    };
    for (const Gamete& g : kGametes) {
        const auto s = r.snap(g.page);
        const std::string where = std::string(g.page) + " gamete at " + std::to_string(g.x) + "," + std::to_string(g.yUpper);
        EXPECT_EQ(s.pixel(g.x, g.yUpper), g.upperColour) << where;
        EXPECT_EQ(s.pixel(g.x, g.yLower), g.lowerColour) << where;
        EXPECT_EQ(s.row(g.upperRow).substr(static_cast<std::size_t>(g.column), 1), g.upperGene) << where;
        EXPECT_EQ(s.row(g.lowerRow).substr(static_cast<std::size_t>(g.column), 1), g.lowerGene) << where;
    }

    // The inner chromatids of the pair swap their lower parts; the outer ones keep theirs.
    const auto p2 = r.snap("p2");
    for (int x : {235, 251}) EXPECT_EQ(p2.pixel(x, 205), 3) << x;
    for (int x : {267, 283}) EXPECT_EQ(p2.pixel(x, 205), 5) << x;
    for (int x : {235, 267}) EXPECT_EQ(p2.pixel(x, 255), 3) << x;
    for (int x : {251, 283}) EXPECT_EQ(p2.pixel(x, 255), 5) << x;
    EXPECT_EQ(p2.row(13), "         B B  b b            B b B b");
    EXPECT_EQ(p2.pixel(259, 174), 13) << "the cell around them";

    // Pages 1 and 2 in three stages, 100 ticks and a beep apart; page 3 at once.
    EXPECT_EQ(r.events("beep").size(), 4u);
    EXPECT_EQ(r.snap("p3").row(7), "       くみかえ率（％）＝" + std::string(34, ' ') + "× １００");
}

}  // namespace
