// The operon animation as the learner sees it: its own prompts, and figures that move without leaving
// anything of themselves behind or taking anything of what they pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orris/testkit.h"

namespace {

using orris::testkit::run;
using orris::testkit::Snapshot;

struct Rect {
    int x0, y0, x1, y1;
    bool holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Every pixel of `region` outside `keep` is in `after` as it was in `before`.
void expectUnchanged(const Snapshot& after, const Snapshot& before, Rect region, std::vector<Rect> keep,
                     const std::string& what) {
    int changed = 0, firstX = -1, firstY = -1;
    for (int y = region.y0; y <= region.y1; ++y)
        for (int x = region.x0; x <= region.x1; ++x) {
            bool kept = false;
            for (const Rect& k : keep) kept = kept || k.holds(x, y);
            if (kept || after.pixel(x, y) == before.pixel(x, y)) continue;
            if (changed++ == 0) firstX = x, firstY = y;
        }
    EXPECT_EQ(changed, 0) << what << ": first at " << firstX << "," << firstY;
}

// The whole animation once: the text page, the three stages' prompts and the final prompt.
const char* kThrough = "snap text\nkey ENTER\nsnap s1\nkey ENTER\nsnap s2\nkey ENTER\nsnap s3\n";

TEST(Lacswitch, MovedFiguresLeaveNothingBehind) {
    const auto r = run("lacswitch", kThrough);
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto text = r.snap("text"), s1 = r.snap("s1"), s2 = r.snap("s2"), s3 = r.snap("s3");

    // Stage 1: the repressor glided from its start (where another stays) and climbed to the operator.
    const Rect repressorOnOperator{195, 96, 237, 132};
    expectUnchanged(s1, text, {152, 230, 237, 266}, {}, "repressor's glide");
    expectUnchanged(s1, text, {195, 133, 237, 229}, {}, "repressor's climb");
    EXPECT_EQ(s1.count(5, 76, 68, 182, 90), 0) << "the regulator's mRNA has left the strand it formed on";
    EXPECT_EQ(s1.count(15, 77, 90, 175, 90), 0) << "the opened regulator gene is clear from its bases' tips";

    // Stage 2: lactose climbed into the repressor, which changed shape and left the operator with it.
    const Rect repressorGone{195, 139, 238, 160};
    expectUnchanged(s2, s1, {195, 111, 251, 160}, {repressorOnOperator, repressorGone}, "lactose's way");
    expectUnchanged(s2, text, {195, 111, 238, 138}, {}, "repressor's place");
    // The DNA under the operator is whole again: the same as the same stretch of the next tile.
    for (int y = 91; y <= 110; ++y)
        for (int x = 195; x <= 238; ++x)
            ASSERT_EQ(s2.pixel(x, y), s2.pixel(x + 100, y)) << "DNA under the operator at " << x << "," << y;

    // Stage 3: the polymerase rode above the structural genes and stays at their end; a copy of the enzyme
    // went right to the lactose there, then back left to the other one.
    const Rect polymeraseEnd{550, 59, 560, 69};
    expectUnchanged(s3, s2, {0, 55, 639, 69}, {polymeraseEnd}, "polymerase's way");
    EXPECT_EQ(s3.count(5, 550, 59, 560, 69), s1.count(5, 185, 78, 195, 88)) << "the polymerase at the end";
    EXPECT_EQ(s3.count(0, 185, 78, 195, 88), 121) << "the polymerase has left its first place";
    EXPECT_EQ(s3.count(5, 250, 70, 560, 90), 0) << "the mRNA has left the genes it formed on";
    const Rect enzymeEnd{394, 285, 438, 307};
    expectUnchanged(s3, text, {423, 239, 566, 300}, {enzymeEnd}, "enzyme's way");
    EXPECT_GT(s3.count(13, 378, 239, 422, 261), 400) << "the first enzyme stays";
    EXPECT_GT(s3.count(13, 394, 285, 438, 307), 300) << "its copy over the second lactose";
    EXPECT_EQ(s3.row(18).find("果糖"), std::string::npos) << "lactose gives glucose and galactose";
    EXPECT_NE(s3.row(18).find("ブドウ糖"), std::string::npos);
}

TEST(Lacswitch, TheOperonIsTheGenesWithTheirOperator) {
    // An operon is the genes transcribed together with the DNA that controls them (the operator); the
    // repressor, made by a gene elsewhere, is no part of it.
    const auto r = run("lacswitch", "snap text\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    std::string defined;
    for (int row = 6; row <= 8; ++row) defined += r.snap("text").row(row);
    const auto operon = defined.find("「オペロン」");
    ASSERT_NE(operon, std::string::npos) << defined;
    const std::string named = defined.substr(0, operon);
    EXPECT_NE(named.find("転写される一群の遺伝子"), std::string::npos) << defined;
    EXPECT_NE(named.find("作動遺伝子"), std::string::npos) << defined;
    EXPECT_EQ(named.find("因子"), std::string::npos) << "no protein in the operon: " << defined;
}

TEST(Lacswitch, OwnPromptsTakeOnlyTheirKeys) {
    const auto r = run("lacswitch", "key ESC\nkey 1\nsnap text\nkey ENTER\nwait 100\nsnap cleared\nkey ESC\n"
                                    "key ENTER\nkey ENTER\nkey 1\nkey SPACE\nsnap final\nkey ENTER\nsnap again\n"
                                    "key ENTER\nsnap s1\nkey ENTER\nkey ENTER\nkey ESC\nsnap never\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.events("caption").size(), 1u) << "the caption is set once";
    EXPECT_EQ(r.events("caption").at(0).get("text"), " オペロン説その１(ラクトースオペロン)  LACSWITCH");

    // The next-step prompt: black on a white box from (10, 393) to (230, 412); ESC and other keys wait.
    const auto text = r.snap("text");
    EXPECT_EQ(text.row(22), "   Enter キーで次へ進みます");
    EXPECT_EQ(text.attribute(3, 22), '0');
    EXPECT_EQ(text.pixel(10, 393), 15);
    EXPECT_EQ(text.pixel(230, 412), 15);
    EXPECT_EQ(text.pixel(231, 412), 0);
    EXPECT_EQ(text.pixel(9, 393), 0);
    EXPECT_EQ(r.snap("cleared").pixel(20, 400), 0) << "the box goes once Enter is read";

    // The final prompt: Enter again on a white box to (210, 412), ESC to end in yellow at the right.
    const auto final = r.snap("final");
    const std::string row = final.row(22), again = "   Enter キーでもう一度", end = "ESCｷｰで終了";
    EXPECT_EQ(row.substr(0, again.size()), again);
    EXPECT_EQ(row.substr(row.size() - end.size()), end);
    EXPECT_EQ(final.attribute(64, 22), '6');
    EXPECT_EQ(final.pixel(210, 412), 15);
    EXPECT_EQ(final.pixel(211, 412), 0);

    // Enter starts again at the text page, and it draws the same pictures again; ESC ends.
    EXPECT_EQ(r.snap("again").row(2), r.snap("text").row(2));
    EXPECT_FALSE(r.snap("never").valid());
    EXPECT_FALSE(r.has("script-end"));

    // A beep after each Enter at a next-step prompt and after the final key: 3 + 1, then 3 + 1.
    EXPECT_EQ(r.events("beep").size(), 8u);
}

TEST(Lacswitch, AgainDrawsTheSamePictures) {
    const auto r = run("lacswitch", std::string(kThrough) + "key ENTER\nkey ENTER\nsnap s1again\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto s1 = r.snap("s1"), again = r.snap("s1again");
    ASSERT_TRUE(again.valid());
    EXPECT_EQ(again.graphics, s1.graphics);
    EXPECT_EQ(again.text, s1.text);
}

// In English the polymerase's longer name still ends where the Japanese one did, above the polymerase, and
// wiping it from its first place leaves no letters behind.
TEST(Lacswitch, InEnglishThePolymerasesNameMovesWhole) {
    const auto r = run("lacswitch", kThrough, {{"ORRIS_LANG", "en"}});
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto s1 = r.snap("s1"), s3 = r.snap("s3");
    EXPECT_EQ(s1.cells(18, 3, 14), "RNA polymerase");
    EXPECT_EQ(s3.cells(18, 3, 14), std::string(14, ' '));
    EXPECT_EQ(s3.cells(63, 2, 17), "  RNA polymerase ");
    EXPECT_EQ(s3.cells(9, 2, 55), "Regulatory gene  Operator   Structural genes (enzyme)  ");
}

}  // namespace
