#include <gtest/gtest.h>

#include <vector>

#include "orris/inprocess.h"
#include "orris/mouse_experiments.h"
#include "orris/runtime.h"

namespace orris::toolkit {
namespace {

// The bow of NEZUMI1 (left of the mouse) and of NEZUMI2 (right of it), colour 5.
int leftBow(const InProcessRuntime& rt, int x0, int y0) { return rt.count(5, x0 - 12, y0 + 21, x0, y0 + 30); }
int rightBow(const InProcessRuntime& rt, int x0, int y0) { return rt.count(5, x0 + 41, y0 + 21, x0 + 53, y0 + 30); }

TEST(Injection, SecondMouseIsReplacedOnlyAfterTheBeep) {
    struct Case {
        Outcome result;
        InjectionTiming timing;
        int beeps;
    };
    const Case cases[] = {
        {Outcome::Dies, {}, 2},
        {Outcome::Survives, {}, 2},
        {Outcome::Dies, {.beepsAtInjection = 11, .lastWait = 200}, 12},  // the Avery lesson's form
    };
    for (Case c : cases) {
        InProcessRuntime rt;
        const InjectionRow row{200, 240, 340, 380, 220, 270, 200, 400, 200, 385, 198, 450, 250, c.result};
        struct AtBeep {
            int bowAtSecondPlace;
            double ms;
        };
        std::vector<AtBeep> beeps;
        rt.onBeep([&] { beeps.push_back({leftBow(rt, 400, 200), rt.nowMs()}); });
        injectionSequence(row, c.timing);

        ASSERT_EQ(static_cast<int>(beeps.size()), c.beeps);
        EXPECT_EQ(beeps.front().bowAtSecondPlace, 0) << "the mouse moves on only after the injection";
        EXPECT_GT(beeps.back().bowAtSecondPlace, 20) << "the living mouse is there when the last beep sounds";
        EXPECT_GE(rt.nowMs() - beeps.back().ms, c.timing.lastWait * 10.0) << "the result stays a while";
        EXPECT_GT(leftBow(rt, 270, 200), 20) << "the first mouse keeps its syringe and stays";
        EXPECT_EQ(leftBow(rt, 400, 200), 0);
        if (c.result == Outcome::Dies) {
            EXPECT_EQ(rt.pixel(440, 231), 15) << "the dead mouse's lower ear";
            EXPECT_EQ(rightBow(rt, 400, 200), 0);
        } else {
            EXPECT_EQ(rt.pixel(421, 227), 0) << "the living mouse's nose";
            EXPECT_GT(rightBow(rt, 400, 200), 20);
        }
    }
}

TEST(Colony, DishShowsTheColoniesAsked) {
    struct Case {
        Colonies kinds;
        bool rough, smooth;
    };
    for (const DishForm& form : {kLargeDish, kSmallDish}) {
        const int d = 2 * form.radius;
        for (Case c : {Case{Colonies::None, false, false}, Case{Colonies::Rough, true, false},
                       Case{Colonies::Smooth, false, true}, Case{Colonies::RoughAndSmooth, true, true}}) {
            InProcessRuntime rt;
            COLONY(100, 100, c.kinds, form);
            EXPECT_EQ(rt.pixel(100 + d / 2, 100), 15) << "the dish rim";
            EXPECT_EQ(rt.pixel(100 + d, 100 + d / 2), 15);
            EXPECT_EQ(rt.count(13, 0, 0, 639, 479) > 0, c.rough) << static_cast<int>(c.kinds);
            EXPECT_EQ(rt.count(11, 0, 0, 639, 479) > 0, c.smooth) << static_cast<int>(c.kinds);
            // Colonies stay inside the rim.
            for (int colony : {11, 13}) {
                EXPECT_EQ(rt.count(colony, 0, 0, 639, 101) + rt.count(colony, 0, 100 + d - 1, 639, 479) +
                              rt.count(colony, 0, 0, 101, 479) + rt.count(colony, 100 + d - 1, 0, 639, 479),
                          0)
                    << "radius " << form.radius;
            }
        }
    }
}

TEST(Colony, SmoothColoniesAreSolidAndRoughOnesAreRings) {
    InProcessRuntime rt;
    randomize(7);
    COLONY(100, 100, Colonies::RoughAndSmooth, kLargeDish);
    // Twenty smooth discs of radius 5 cover far more than twenty rough rings of radius 2.
    EXPECT_GT(rt.count(11, 100, 100, 160, 160), 3 * rt.count(13, 100, 100, 160, 160));
}

TEST(Cross, LiesOverTheCapsule) {
    InProcessRuntime rt;
    CELLS(100, 100);
    const int capsule = rt.count(11, 80, 80, 150, 140);
    ASSERT_GT(capsule, 100);
    BATSU(100, 100);
    const int left = rt.count(11, 80, 80, 150, 140);
    EXPECT_LT(left, capsule) << "the strokes cover the capsule where they cross it";
    EXPECT_GT(left, capsule / 3) << "the capsule still shows between the strokes";
    // Both strokes pass the cell's centre and reach beyond the capsule on all four sides.
    EXPECT_EQ(rt.pixel(112, 110), 1);
    for (auto [x, y] : {std::pair{93, 91}, std::pair{131, 91}, std::pair{93, 129}, std::pair{131, 129}})
        EXPECT_EQ(rt.pixel(x, y), 1) << x << "," << y;
}

}  // namespace
}  // namespace orris::toolkit
