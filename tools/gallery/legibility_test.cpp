// Every screen the gallery shows, checked for legibility on a projector: text against what lies under it,
// lines and marks against the black page (orris/legibility.h). A miss names the screen, the cells or pixels
// and both colours.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "orris/frame_checks.h"
#include "gallery_params.h"
#include "orris/legibility.h"
#include "orris/testkit.h"

namespace orris::testkit {

namespace {

// Misses the palette cannot mend without breaking what else it must keep, where the lesson places and colours
// the text as it does: named here so that every other miss fails, and each must go when it is mended (a
// pardon no screen needs fails too). None is needed today.
struct Pardon {
    const char* program;
    int colour, ground;
    const char* why;
};
constexpr std::array<Pardon, 0> kPardons{};

const Pardon* pardonFor(const std::string& program, const LegibilityMiss& m) {
    for (const Pardon& p : kPardons)
        if (program == p.program && m.kind == MissKind::Text && m.colour == p.colour && m.ground == p.ground) return &p;
    return nullptr;
}

class Legibility : public ::testing::TestWithParam<GalleryScript> {};

TEST_P(Legibility, EveryGalleryScreenReadsOnAProjector) {
    const GalleryScript& g = GetParam();
    if (!built(g.program)) GTEST_SKIP() << g.program << " is not built";
    const orris::testkit::Run r = run(g.program, readFile(g.path), {}, {}, installedDataFiles());
    EXPECT_EQ(r.status, 0) << r.errors;
    int screens = 0;
    std::set<const Pardon*> used;
    for (const Event& e : r.events("snap")) {
        const std::string name = e.get("name");
        const Snapshot s = r.snap(name);
        ASSERT_TRUE(s.valid()) << g.program << "/" << name;
        ++screens;
        for (const LegibilityMiss& m : legibilityMisses(s)) {
            if (const Pardon* p = pardonFor(g.program, m)) {
                used.insert(p);
                std::printf("pardoned (%s): %s/%s: %s\n", p->why, g.program.c_str(), name.c_str(), describe(m).c_str());
                continue;
            }
            ADD_FAILURE() << g.program << "/" << name << ": " << describe(m);
        }
    }
    EXPECT_GT(screens, 0) << g.path << " shows no screen";
    for (const Pardon& p : kPardons)
        if (g.program == p.program && !used.count(&p))
            ADD_FAILURE() << g.program << ": no screen shows colour " << p.colour << " on colour " << p.ground
                          << " any more (" << p.why << "): remove its pardon";
    std::filesystem::remove_all(r.dir);
}

INSTANTIATE_TEST_SUITE_P(Gallery, Legibility, ::testing::ValuesIn(galleryScripts(ORRIS_SOURCE_DIR)), galleryTestName);

}  // namespace
}  // namespace orris::testkit
