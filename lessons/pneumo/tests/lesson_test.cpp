// The lesson's pages as the learner ends up seeing them, and the pace of their injections.
#include <gtest/gtest.h>

#include <string>

#include "orris/testkit.h"

namespace {

using orris::testkit::run;
using orris::testkit::Snapshot;

// The bow of a mouse before or after the experiment (colour 5) and the lower ear of a dead one.
int leftBow(const Snapshot& s, int x0, int y0) { return s.count(5, x0 - 12, y0 + 21, x0, y0 + 30); }
int rightBow(const Snapshot& s, int x0, int y0) { return s.count(5, x0 + 41, y0 + 21, x0 + 53, y0 + 30); }
bool dead(const Snapshot& s, int x0, int y0) {
    return s.pixel(x0 + 40, y0 + 31) == 15 && leftBow(s, x0, y0) == 0 && rightBow(s, x0, y0) == 0;
}
bool alive(const Snapshot& s, int x0, int y0) { return rightBow(s, x0, y0) > 20 && s.pixel(x0 + 21, y0 + 26) == 0; }

std::string between(const Snapshot& s, int row, int column, int width) {
    std::string text;
    for (int c = column; c < column + width; ++c) text += s.attribute(c, row);
    return text;
}

TEST(Pneumo, EveryInjectionEndsAsItsExperimentDid) {
    const auto r = run("pneumo", "snap p1\nkey 1\nkey 1\nsnap p3\nkey 1\nsnap p4\n");
    ASSERT_EQ(r.status, 0) << r.errors;

    const auto p1 = r.snap("p1");
    EXPECT_GT(leftBow(p1, 270, 200), 20) << "the injected mouse";
    EXPECT_TRUE(dead(p1, 400, 200)) << "S bacteria kill the mouse";

    const auto p3 = r.snap("p3");
    EXPECT_TRUE(dead(p3, 420, 86)) << "live S";
    EXPECT_TRUE(alive(p3, 420, 182)) << "live R";
    EXPECT_TRUE(alive(p3, 420, 296)) << "boiled S";
    EXPECT_EQ(p3.row(8), "  ・病原性のないＲ型菌をネズミに注射してもネズミは死なない。");

    const auto p4 = r.snap("p4");
    EXPECT_TRUE(dead(p4, 420, 110)) << "boiled S with live R";
    EXPECT_GT(p4.count(11, 500, 90, 560, 150), 0) << "S colonies from the dead mouse";
    EXPECT_GT(p4.count(13, 500, 90, 560, 150), 0) << "and R colonies";
    EXPECT_EQ(between(p4, 17, 10, 8), "66666666") << "the new term stands out";
    EXPECT_EQ(between(p4, 17, 2, 8), "77777777");

    // Two beeps an injection: one at the syringe, one before the mouse shows the outcome.
    struct Page {
        const char* snap;
        const char* previousSnap;
        int beeps;
    };
    for (Page p : {Page{"p3", "p1", 6}, Page{"p4", "p3", 2}}) {
        double from = 0, to = 0;
        for (const auto& e : r.events("snap")) {
            if (e.get("name") == p.previousSnap) from = e.t;
            if (e.get("name") == p.snap) to = e.t;
        }
        int n = 0;
        for (const auto& e : r.events("beep")) n += e.t > from && e.t < to;
        EXPECT_EQ(n, p.beeps) << p.snap;
    }
}

}  // namespace
