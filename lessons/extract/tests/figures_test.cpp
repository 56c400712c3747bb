#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "orris/extract_figures.h"
#include "orris/inprocess.h"
#include "orris/pneumo_figures.h"

namespace orris::extract {
namespace {

struct Particle {
    int x, y, kind;
};

// Where CELLEXTR will put its particles after randomize(seed): the same random numbers, drawn ahead.
std::vector<Particle> particlesAfter(double seed, int X, int Y) {
    randomize(seed);
    std::vector<Particle> out;
    for (int I = 1; I <= 20; ++I) {
        const int XX = pneumo::CINT(35 * rnd()), YY = pneumo::CINT(35 * rnd());
        out.push_back({X + 15 + XX, Y - 5 + YY, I % 3});
    }
    return out;
}

// Whether a particle other than p, drawn after it when `laterOnly`, lies near enough to cover p's dot.
bool covered(const std::vector<Particle>& ps, std::size_t p, bool laterOnly) {
    for (std::size_t q = laterOnly ? p + 1 : 0; q < ps.size(); ++q)
        if (q != p && std::abs(ps[q].x - ps[p].x) <= 4 && std::abs(ps[q].y - ps[p].y) <= 4) return true;
    return false;
}

TEST(Extract, DestroyedKindIsLeftOutAndTheOthersKeepTheirPlaces) {
    constexpr int kColour[3] = {9, 7, 13};
    for (Destroyed d : {Destroyed::Nothing, Destroyed::Carbohydrate, Destroyed::Protein, Destroyed::Dna}) {
        InProcessRuntime rt;
        const auto ps = particlesAfter(11, 240, 115);
        randomize(11);
        CELLEXTR(240, 115, d);
        int shown = 0, left = 0;
        for (std::size_t i = 0; i < ps.size(); ++i) {
            const Particle& p = ps[i];
            const bool destroyed = p.kind == static_cast<int>(d);
            // A shown dot may lie under a later one; a missing one shows only if nothing else is near.
            if (covered(ps, i, !destroyed)) continue;
            const int want = destroyed ? 0 : kColour[p.kind];
            // A solid dot: its centre and its four neighbours.
            for (auto [dx, dy] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
                EXPECT_EQ(rt.pixel(p.x + dx, p.y + dy), want) << "particle " << i + 1 << " at " << p.x << "," << p.y;
            ++(destroyed ? left : shown);
        }
        EXPECT_GE(shown + left, 10) << "the seed scatters most particles apart enough to tell";
        if (d != Destroyed::Nothing) {
            EXPECT_GT(left, 0);
        }
        // The dots are filled inside their rings, never beyond: the rest of the screen stays black.
        int outside = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (x < 250 || x > 295 || y < 105 || y > 150) outside += rt.pixel(x, y) != 0;
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
}  // namespace orris::extract
