#include <gtest/gtest.h>

#include <vector>

#include "orris/inprocess.h"
#include "orris/phage.h"

namespace orris::toolkit {
namespace {

using phage::Core;

std::vector<int> window(const InProcessRuntime& rt) {
    std::vector<int> pixels;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) pixels.push_back(rt.pixel(x, y));
    return pixels;
}

int all(const InProcessRuntime& rt, int colour) { return rt.count(colour, 0, 0, 639, 479); }

TEST(Ecoli, RoundedCellWithItsNucleoidInside) {
    struct Case {
        int m;
        int width, height;  // of the outline, edges included
    };
    for (Case c : {Case{3, 28, 19}, Case{10, 91, 61}}) {
        InProcessRuntime rt;
        ECOLI(100, 100, c.m, colour(9), colour(5));
        const int x1 = 100 + c.width - 1, y1 = 100 + c.height - 1;
        // Straight sides between the rounded corners, nothing of the cell outside them.
        EXPECT_EQ(rt.pixel(100 + c.width / 2, 100), 9) << c.m;
        EXPECT_EQ(rt.pixel(100 + c.width / 2, y1), 9) << c.m;
        EXPECT_EQ(rt.pixel(100, 100 + c.height / 2), 9) << c.m;
        EXPECT_EQ(rt.pixel(x1, 100 + c.height / 2), 9) << c.m;
        EXPECT_EQ(rt.pixel(100, 100), 0) << "a rounded corner";
        EXPECT_EQ(all(rt, 9), rt.count(9, 100, 100, x1, y1)) << c.m;
        // The nucleoid lies inside, clear of the outline.
        EXPECT_GT(all(rt, 5), 0);
        EXPECT_EQ(all(rt, 5), rt.count(5, 102, 102, x1 - 2, y1 - 2)) << c.m;
    }
}

TEST(Ecoli, FixedSizeIsScaleTen) {
    InProcessRuntime scaled;
    ECOLI(200, 230, 10, colour(9), colour(5));
    InProcessRuntime fixed;
    ECOLI(200, 230, colour(9), colour(5));
    EXPECT_EQ(window(fixed), window(scaled));
    // The nucleoid: radius 32 across, 0.7 of it down, centred at (X+45, Y+30).
    EXPECT_EQ(fixed.pixel(245 - 32, 260), 5);
    EXPECT_EQ(fixed.pixel(245 + 32, 260), 5);
    EXPECT_EQ(fixed.count(5, 240, 237, 250, 239), fixed.count(5, 240, 230, 250, 239)) << "top at y 260 − 22.4";
}

TEST(Ecoli, DrawnAgainInBlackRemovesTheNucleoidOrTheCell) {
    InProcessRuntime rt;
    ECOLI(50, 230, colour(9), colour(5));
    ECOLI(50, 230, colour(9), Colour::Black);
    EXPECT_EQ(all(rt, 5), 0);
    EXPECT_GT(all(rt, 9), 250);
    ECOLI(50, 230, Colour::Black, Colour::Black);
    EXPECT_EQ(all(rt, 9), 0) << "the cell bursts";
}

TEST(Phage, CoreOutReachesOneSizeFurther) {
    for (int L : {3, 5, 20}) {
        for (Core core : {Core::In, Core::Out}) {
            InProcessRuntime rt;
            PHAGE1(300, 100, L, colour(11), colour(13), core);
            // The tail's two sides stand at 0.7 L and 1.3 L from the head's left; they reach 4 L or 5 L down.
            const int bottom = 100 + (core == Core::Out ? 5 : 4) * L;
            const int left = 300 + (7 * L + 5) / 10;
            EXPECT_EQ(rt.pixel(left, bottom - 1), 11) << L;
            EXPECT_EQ(rt.count(11, left - 1, bottom + 1, left + 1, bottom + 5), 0) << L << " tail ends at " << bottom;
            // The DNA sits inside the head, the fibres span three sizes either side of the head's left.
            EXPECT_EQ(all(rt, 13), rt.count(13, 300, 100 + L, 300 + 2 * L, 100 + 3 * L)) << L;
            EXPECT_EQ(rt.pixel(300 - L, 100 + 5 * L), 11);
            EXPECT_EQ(rt.pixel(300 + 3 * L, 100 + 5 * L), 11);
        }
    }
}

TEST(Phage, ErasingNeedsTheCoreItWasDrawnWith) {
    InProcessRuntime rt;
    PHAGE1(258, 270, 3, colour(11), colour(13), Core::Out);
    PHAGE1(258, 270, 3, Colour::Black, Colour::Black, Core::Out);
    EXPECT_EQ(all(rt, 11) + all(rt, 13), 0);

    InProcessRuntime wrong;
    PHAGE1(258, 270, 3, colour(11), colour(13), Core::Out);
    PHAGE1(258, 270, 3, Colour::Black, Colour::Black, Core::In);
    EXPECT_GT(all(wrong, 11), 0) << "the pushed-out core stays";
    EXPECT_EQ(all(wrong, 11), wrong.count(11, 258, 282, 263, 285));
}

TEST(Phage, EmptyCoatAndDnaAloneMakeTheWholePhage) {
    InProcessRuntime whole;
    PHAGE1(520, 74, 5, colour(11), colour(13), Core::Out);
    InProcessRuntime parts;
    PHAGE1(520, 74, 5, colour(11), Colour::Black, Core::Out);
    EXPECT_EQ(all(parts, 13), 0) << "the head emptied";
    PHAGEDNA(520, 74, 5, colour(13));
    EXPECT_EQ(window(parts), window(whole));
}

}  // namespace
}  // namespace orris::toolkit
