// The lesson's pages as the learner ends up seeing them.
#include <gtest/gtest.h>

#include <string>

#include "orris/testkit.h"

namespace {

using orris::testkit::run;

TEST(Extract, OnlyTheDnaseRowFailsToTransform) {
    const auto r = run("extract", "key 1\nsnap p2\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto p2 = r.snap("p2");

    struct Row {
        int y;               // height of the row's figures
        int missingColour;   // particles the enzyme destroyed, -1 for none
        bool transforms;
        int resultRow;
    };
    for (Row row : {Row{115, -1, true, 6}, Row{164, 7, true, 9}, Row{215, 9, true, 12}, Row{267, 13, false, 15}}) {
        // The extract of this row, between the arrow that leads to it and the plus sign.
        for (int colour : {9, 7, 13})
            EXPECT_EQ(p2.count(colour, 250, row.y - 8, 296, row.y + 33) > 0, colour != row.missingColour)
                << "row at " << row.y << ", particles of colour " << colour;
        EXPECT_EQ(p2.count(13, 412, row.y - 10, 456, row.y + 34) + p2.count(11, 412, row.y - 10, 456, row.y + 34), 0)
            << "the first dish stays empty";
        // The result dish: R colonies always, S colonies where transformation happened.
        EXPECT_GT(p2.count(13, 502, row.y - 10, 546, row.y + 34), 0) << row.y;
        EXPECT_EQ(p2.count(11, 502, row.y - 10, 546, row.y + 34) > 0, row.transforms) << row.y;
        EXPECT_EQ(p2.row(row.resultRow).substr(p2.row(row.resultRow).size() - 12), "形質転換");
        EXPECT_EQ(p2.attribute(70, row.resultRow), row.transforms ? '7' : '6');
    }
    EXPECT_EQ(p2.row(16).substr(p2.row(16).size() - 9), "しない");
    EXPECT_EQ(r.events("beep").size(), 12u + 4u) << "eleven at the syringe and one more on page 1, one a row on page 2";
}

// In English the DNase row's result breaks between words over its two rows, each within the 10 columns
// left of the screen's edge.
TEST(Extract, InEnglishEachResultFitsBesideItsDish) {
    const auto r = run("extract", "key 1\nsnap p2\n", {{"ORRIS_LANG", "en"}});
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto p2 = r.snap("p2");
    for (int row : {6, 9, 12}) EXPECT_EQ(p2.cells(70, row, 10), "Transforms") << row;
    EXPECT_EQ(p2.cells(70, 15, 10), "Does not  ");
    EXPECT_EQ(p2.cells(70, 16, 10), "transform ");
    EXPECT_EQ(p2.attribute(70, 16), '6');
}

}  // namespace
