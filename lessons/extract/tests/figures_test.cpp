#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "figures.h"
#include "orris/inprocess.h"
#include "orris/runtime.h"

namespace orris::extract {
namespace {

constexpr int kColour[3] = {9, 7, 13};  // carbohydrate, protein, DNA

// The extract drawn after randomize(seed), as colour indices of the whole window.
std::vector<int> extractDrawn(double seed, Destroyed d) {
    InProcessRuntime rt;
    randomize(seed);
    CELLEXTR(240, 115, d);
    std::vector<int> pixels;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) pixels.push_back(rt.pixel(x, y));
    return pixels;
}

TEST(Extract, DestroyedKindIsLeftOutAndTheOthersKeepTheirPlaces) {
    for (double seed : {11.0, 3.0, 1944.0}) {
        const auto whole = extractDrawn(seed, Destroyed::Nothing);
        std::array<int, 16> inWhole{};
        for (int c : whole) ++inWhole[static_cast<std::size_t>(c)];
        for (int k = 0; k < 3; ++k) EXPECT_GT(inWhole[static_cast<std::size_t>(kColour[k])], 0) << "kind " << k;

        for (Destroyed d : {Destroyed::Carbohydrate, Destroyed::Protein, Destroyed::Dna}) {
            const int gone = kColour[static_cast<int>(d)];
            const auto treated = extractDrawn(seed, d);
            for (std::size_t i = 0; i < whole.size(); ++i) {
                const int x = static_cast<int>(i % 640), y = static_cast<int>(i / 640);
                ASSERT_NE(treated[i], gone) << "a destroyed particle shows at " << x << "," << y;
                // What the untreated extract shows of the other kinds shows in the same place here…
                if (whole[i] != 0 && whole[i] != gone) {
                    ASSERT_EQ(treated[i], whole[i]) << x << "," << y;
                }
                // …and anything more lay under a destroyed particle there.
                if (treated[i] != 0 && whole[i] != treated[i]) {
                    ASSERT_EQ(whole[i], gone) << x << "," << y;
                }
            }
        }
        // Dots are filled inside their rings, never beyond: the rest of the window stays black.
        for (std::size_t i = 0; i < whole.size(); ++i) {
            const int x = static_cast<int>(i % 640), y = static_cast<int>(i / 640);
            if (x < 250 || x > 295 || y < 105 || y > 150) {
                ASSERT_EQ(whole[i], 0) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace orris::extract
