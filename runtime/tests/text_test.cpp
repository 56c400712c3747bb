#include <gtest/gtest.h>

#include "orris/text.h"

namespace orris {
namespace {

TEST(Width, ShiftJisByteCount) {
    struct Case {
        const char* s;
        int width;
    };
    for (Case c : {Case{"", 0}, {"abc", 3}, {"ﾍﾟｰｼﾞ", 5}, {"ページ", 6}, {"OrrisⅡメニュー", 15}, {"１ﾇ1", 4}})
        EXPECT_EQ(displayWidth(c.s), c.width) << c.s;
}

TEST(Numbers, ClassicPrintForm) {
    struct Case {
        double v;
        const char* text;
    };
    for (Case c : {Case{5, " 5 "}, {-5, "-5 "}, {0, " 0 "}, {0.5, " .5 "}, {-0.25, "-.25 "}, {1234567, " 1234567 "},
                   {3.14159274, " 3.141593 "}})
        EXPECT_EQ(numberText(c.v), c.text) << c.v;
}

TEST(Numbers, PrintUsingPictures) {
    struct Case {
        const char* picture;
        double v;
        const char* out;
    };
    for (Case c : {Case{" ### ", 47, "  47 "}, {" ### ", 150, " 150 "}, {"##", 5, " 5"}, {"##", 123, "%123"},
                   {"#.##", 3.14159, "3.14"}, {"x## cm", 7, "x 7 cm"}})
        EXPECT_EQ(formatUsing(c.picture, c.v), c.out) << c.picture << " " << c.v;
    // Never cut, however wide the number or however many its decimals.
    const std::string huge = formatUsing("###", 1e300);
    EXPECT_EQ(huge.size(), 1u + 301u);
    EXPECT_EQ(huge.substr(0, 3), "%10");
    EXPECT_EQ(formatUsing("###", -1e80).size(), 2u + 81u);
    EXPECT_EQ(formatUsing("#." + std::string(80, '#'), 0.5), "0.5" + std::string(79, '0'));
}

TEST(TextPlane, PrintWrapScrollAndBlanks) {
    TextPlane t;
    TextCursor cur;
    cur.colour = Colour::Yellow;
    printText(t, cur, "漢a", LineEnd::Stay);
    EXPECT_EQ(t.rowText(0), "漢a");
    EXPECT_EQ(t.rowAttributes(0).substr(0, 4), "666.");
    // A blank empties its cell; half of a full-width character going takes the whole character.
    cur.column = 1;
    printText(t, cur, " ", LineEnd::Stay);
    EXPECT_EQ(t.rowText(0), "  a");
    // Past the last column the text wraps; a full-width character never splits.
    cur.column = 79;
    cur.row = 2;
    printText(t, cur, "字", LineEnd::Stay);
    EXPECT_EQ(t.rowText(2), "");
    EXPECT_EQ(t.rowText(3), "字");
    // A line end on the last row scrolls the text up.
    cur.column = 0;
    cur.row = 23;
    printText(t, cur, "bottom", LineEnd::NewLine);
    EXPECT_EQ(t.rowText(22), "bottom");
    EXPECT_EQ(t.rowText(2), "字");
    EXPECT_EQ(t.rowText(23), "");
    EXPECT_EQ(cur.row, 23);
}

TEST(TextPlane, ConsoleAreaScrollsOnlyItsRows) {
    TextPlane t;
    TextCursor cur;
    cur.lastRow = 22;
    cur.row = 23;
    printText(t, cur, "legend", LineEnd::Stay);
    cur.row = 22;
    cur.column = 0;
    printText(t, cur, "x", LineEnd::NewLine);
    EXPECT_EQ(t.rowText(23), "legend");
    EXPECT_EQ(t.rowText(21), "x");
}

TEST(Utf8, InvalidBytesBecomeReplacement) {
    const auto cps = decodeUtf8("a\xff\xe3\x81");
    ASSERT_EQ(cps.size(), 3u);  // the stray byte, then the cut-off character
    EXPECT_EQ(cps[1], 0xFFFDu);
    EXPECT_EQ(cps[2], 0xFFFDu);
}

}  // namespace
}  // namespace orris
