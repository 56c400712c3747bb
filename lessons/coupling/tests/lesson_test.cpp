// The four pages as the learner sees them: the frame's rows and keys, the transcript hanging from its
// polymerase, pages shown again from the start, and how long each animation lasts on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "orris/testkit.h"

namespace {

using orris::testkit::Run;
using orris::testkit::run;
using orris::testkit::Snapshot;

double snapTime(const Run& r, const std::string& name) {
    for (const auto& e : r.events("snap"))
        if (e.get("name") == name) return e.t;
    ADD_FAILURE() << "no snapshot " << name;
    return 0;
}

std::string counter(const Snapshot& s) { return s.row(0).size() >= 5 ? s.row(0).substr(s.row(0).size() - 5) : ""; }

TEST(Coupling, FrameRowsAndKeys) {
    const auto r = run("coupling",
                       "key 1\nkey 3\nkey ESC\nsnap step\nkey ENTER\nkey 3\nkey ｱ\nkey ESC\nsnap p1\nkey ﾇ\nsnap p2\n"
                       "key ｱ\nkey ENTER\nsnap back\nkey 1\nkey 1\nkey 1\nsnap p4\nkey ﾇ\nkey ENTER\nsnap again\n"
                       "key 1\nkey 1\nkey 1\nkey ESC\nsnap never\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.events("caption").at(0).get("text"), " 原核生物における転写と翻訳　  COUPLING");

    const auto step = r.snap("step");
    EXPECT_EQ(step.row(22), "  次のステップ：Enterｷｰ") << "keys other than Enter wait at the next-step prompt";
    EXPECT_EQ(step.attribute(2, 22), '0');
    EXPECT_EQ(step.pixel(180, 405), 15) << "the prompt's white box";

    struct Page {
        const char* snap;
        const char* counter;
        const char* legends;
    };
    const Page pages[] = {
        {"p1", "(1/4)", "  次に進む：１  この図をもう一度見る：２"},
        {"p2", "(2/4)", "  次に進む：１  この図をもう一度見る：２  一つ前に戻る：３"},
        {"p4", "(4/4)", "  最初から：１  この図をもう一度見る：２  一つ前に戻る：３    終了：ESC"},
    };
    for (const Page& p : pages) {
        const auto s = r.snap(p.snap);
        EXPECT_EQ(counter(s), p.counter) << p.snap << ": 3, ｱ and ESC do nothing on page 1";
        EXPECT_EQ(s.row(22), p.legends) << p.snap;
        EXPECT_EQ(s.attribute(2, 22), '0') << p.snap << ": the first legend is black on the white box";
        EXPECT_EQ(s.pixel(120, 405), 15) << p.snap;
        EXPECT_EQ(s.pixel(121, 405), 0) << p.snap;
        EXPECT_EQ(s.attribute(20, 22), '7') << p.snap;
    }
    EXPECT_EQ(counter(r.snap("back")), "(1/4)") << "ｱ goes back a page";
    EXPECT_EQ(counter(r.snap("again")), "(1/4)") << "after the last page the lesson starts again";
    EXPECT_FALSE(r.snap("never").valid()) << "ESC ends on the last page";
    EXPECT_FALSE(r.has("script-end"));
}

// The polymerase's centre on the DNA (its colour-6 disc) and the lowest point of the transcript below it.
struct Hanging {
    double polymeraseX = 0;
    int endX = 0, endY = 0;
};

Hanging hanging(const Snapshot& s) {
    Hanging h;
    int n = 0;
    for (int y = 80; y <= 90; ++y)
        for (int x = 0; x < 640; ++x)
            if (s.pixel(x, y) == 6) h.polymeraseX += x, ++n;
    h.polymeraseX /= n ? n : 1;
    for (int y = 91; y < 400; ++y)
        for (int x = 0; x < 640; ++x)
            if (s.pixel(x, y) == 5) h.endX = x, h.endY = y;
    return h;
}

TEST(Coupling, TheTranscriptHangsAsLongAsTheStretchTranscribed) {
    const char* moments[] = {"a", "b", "c", "d"};
    const auto r = run("coupling", "key ENTER\nkey 1\nwait 250\nsnap a\nwait 300\nsnap b\nwait 300\nsnap c\nwait 300\nsnap d\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    double previous = 100;
    for (const char* m : moments) {
        const Hanging h = hanging(r.snap(m));
        const double moved = h.polymeraseX - 100;
        EXPECT_GT(h.polymeraseX, previous + 20) << m << ": the polymerase moves on";
        previous = h.polymeraseX;
        EXPECT_NEAR(std::hypot(h.endX - h.polymeraseX, h.endY - 85), moved, 2) << m;
        EXPECT_NEAR(h.endX, (h.polymeraseX + 100) / 2, 1.5) << m << ": hanging at 60°";
    }
}

TEST(Coupling, APageShownAgainRunsItsWholeAnimationAgain) {
    // Page 3 twice through "2", and page 2 again by going back from page 3.
    const auto r = run("coupling", "key ENTER\nkey 1\nkey 1\nsnap p3\nkey 2\nwait 300\nsnap early\nsnap p3again\n"
                                   "key 3\nsnap p2again\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto full = r.snap("p3"), early = r.snap("early");
    EXPECT_EQ(counter(early), "(3/4)");
    EXPECT_EQ(early.row(22), "") << "no legends while the animation runs";
    EXPECT_LT(early.count(5, 0, 90, 639, 400), full.count(5, 0, 90, 639, 400) / 3) << "the transcripts grow again";
    const double again = snapTime(r, "p3again") - snapTime(r, "p3");
    const double back = snapTime(r, "p2again") - snapTime(r, "p3again");
    EXPECT_GT(again, 8000) << "the whole of page 3 again";
    EXPECT_GT(back, 12000) << "the whole of page 2 again";
    EXPECT_EQ(counter(r.snap("p2again")), "(2/4)");
    EXPECT_EQ(r.snap("p2again").row(22), r.snap("p3").row(22)) << "the same legends";
}

// How long each animation lasts at the default pace, from the key that starts it to the frame's key read.
TEST(Coupling, EachAnimationIsWatchable) {
    const auto r = run("coupling", "snap transcribed\nkey ENTER\nsnap p1\nkey 1\nsnap p2\nkey 1\nsnap p3\nkey 1\nsnap p4\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    struct Animation {
        const char* what;
        const char* from;
        const char* to;
    };
    const Animation animations[] = {
        {"page 1, transcription", nullptr, "transcribed"},
        {"page 1, translation", "transcribed", "p1"},
        {"page 2", "p1", "p2"},
        {"page 3", "p2", "p3"},
        {"page 4", "p3", "p4"},
    };
    for (const Animation& a : animations) {
        const double ms = snapTime(r, a.to) - (a.from ? snapTime(r, a.from) : 0);
        std::printf("%-22s %6.1f s\n", a.what, ms / 1000);
        EXPECT_GE(ms, 3000) << a.what;
        EXPECT_LE(ms, 20000) << a.what;
    }
}

}  // namespace
