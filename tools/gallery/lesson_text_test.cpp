// The lessons' Japanese as a reader meets it. Rows break between words: no row that goes on a sentence starts
// with a particle or a closing mark, and no word is cut in two (every lesson walked through its gallery script).
// And the wording is what a teacher would let stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "orris/row_breaks.h"

using namespace orris::testkit;
namespace fs = std::filesystem;

namespace {

// Breaks that are right where they are: the start of the row below, and why.
struct Allowed {
    const char* program;
    const char* after;
    const char* reason;
};
constexpr Allowed kAllowed[] = {
    {"locus", "に相同染色体が", "the meiosis caption beside the figure, kept word for word as it has always read"},
};

bool allowed(const std::string& program, const RowBreak& b) {
    for (const Allowed& a : kAllowed)
        if (program == a.program && b.after.starts_with(a.after)) return true;
    return false;
}

}  // namespace

TEST(RowBreaks, FindsTheCutsAReaderWouldStumbleOver) {
    struct Case {
        const char* above;
        const char* below;
        bool bad;
    };
    const Case cases[] = {
        {"塩基の組成についてのまちがった考えも長く信じら", "れていた。そのため、遺伝子が", true},
        {"かつては、ＤＮＡは動物", "に、ＲＮＡは植物に含まれる核酸だと", true},
        {"分裂の前にＤＮＡの量は２倍になっていなけ", "ればならない。どこかで", true},
        {"タンパク質がつくられる。抑制タンパ", "ク質は作動遺伝子に結合する。すると", true},
        {"そのＲＮＡをもとにタンパク質がつく", "られる、という考えが", true},
        {"ＲＮＡポリメ", "ラーゼが進めるようになり", true},
        {"構造遺伝子へ進", "めなくなり、乳糖分解酵素の", true},
        {"その形が変わった抑制タンパク質は作動遺伝", "子からはなれる。", true},
        {"相補的な塩基", "どうしが結合したもの", true},
        {"これを「転写」", "という。転写は", true},
        {"はじめて示さ", "れた。そして", true},
        {"発見されたことになる", "。ＤＮＡは", true},
        {"　この仕組みで、子の雌と雄がほぼ１：１の割合で生まれる。", "また、性という形質が", false},
        {"ＤＮＡが二重らせん構造をしていることが", "明らかにされ、遺伝のしくみが", false},
        {"調節遺伝子が転写・翻訳されて、", "抑制タンパク質がつくられる。", false},
        {"乳糖が入ってくると、抑制タンパク質に", "結合してその形を変える。", false},
    };
    for (const Case& c : cases) {
        const auto found = rowBreaks({c.above, c.below});
        EXPECT_EQ(!found.empty(), c.bad) << c.above << " / " << c.below;
    }
    // A label set down a column, one or two characters a row, is not a paragraph.
    EXPECT_TRUE(rowBreaks({"細", "胞Ｄ", "１Ｎ", "個Ａ", "の量"}).empty());
    // A new paragraph, indented, starts as it likes.
    EXPECT_TRUE(rowBreaks({"遺伝子の本体であることは、アベリーの実験で示された", "  はたらきについては、"}).empty());
}

TEST(RowBreaks, EveryLessonScreen) {
    int screens = 0;
    for (const auto& e : fs::directory_iterator(fs::path(ORRIS_SOURCE_DIR) / "lessons")) {
        const std::string program = e.path().filename().string();
        const fs::path script = e.path() / "tests" / "gallery.txt";
        if (!fs::exists(script) || !fs::exists(fs::path(binDir()) / program)) continue;
        const orris::testkit::Run r = run(program, readFile(script.string()));
        for (const Event& snap : r.events("snap")) {
            const Snapshot s = r.snap(snap.get("name"));
            ++screens;
            for (const RowBreak& b : rowBreaks(s.text))
                if (!allowed(program, b))
                    ADD_FAILURE() << program << " " << snap.get("name") << " row " << b.row << ": " << b.why << ": "
                                  << b.before << " / " << b.after;
        }
    }
    EXPECT_GT(screens, 0);
}

TEST(Wording, WhatABiologyTeacherWouldLetStand) {
    struct Case {
        const char* program;
        const char* script;
        int row;
        const char* now;  // on the row
        const char* was;  // nowhere on the screen any more
        const char* why;
    };
    const Case cases[] = {
        {"crossfreq", "snap s\n", 1, "ほぼ一定", "いつも一定", "a recombination value varies a little between crosses"},
        {"coupling", "key ENTER\nkey 1\nkey 1\nsnap s\n", 18, "シアノバクテリア", "ラン藻",
         "blue-green algae are bacteria, named so today"},
        {"salivary", "snap s\n", 16, "あるパフは閉じ、別の位置に新しいパフが現れる", "一度閉じても",
         "puffs close and others open as development goes on"},
        {"pneumo", "key 1\nsnap s\n", 5, "莢膜(きょうまく)", "夾膜", "the capsule is written 莢膜 in textbooks"},
        {"locus", "key ENTER\nkey ENTER\nkey 1\nsnap s\n", 20, "性という形質が性染色体とともに伝わる",
         "雌と雄とで形質がちがう", "sex following the sex chromosomes is the evidence, not that the sexes differ"},
    };
    for (const Case& c : cases) {
        const orris::testkit::Run r = run(c.program, c.script);
        const Snapshot s = r.snap("s");
        ASSERT_TRUE(s.valid()) << c.program << r.errors;
        EXPECT_NE(s.row(c.row).find(c.now), std::string::npos) << c.program << ": " << c.why << "\n" << s.row(c.row);
        for (int row = 0; row < 24; ++row)
            EXPECT_EQ(s.row(row).find(c.was), std::string::npos) << c.program << " row " << row << ": " << c.why;
    }
}

TEST(Labels, StandClearOfTheirFigures) {
    struct Case {
        const char* program;
        const char* script;
        int column, row, columns;
        const char* text;
    };
    const Case cases[] = {
        {"coupling", "key ENTER\nkey 1\nkey 1\nkey 1\nsnap s\n", 49, 5, 10, "タンパク質"},  // not on a ribosome
        {"heavylight", "key 1\nkey 1\nsnap s\n", 56, 0, 3, "Ｆ3"},                         // nor on a molecule
    };
    for (const Case& c : cases) {
        const orris::testkit::Run r = run(c.program, c.script);
        const Snapshot s = r.snap("s");
        ASSERT_TRUE(s.valid()) << c.program << r.errors;
        EXPECT_EQ(s.cells(c.column, c.row, c.columns), c.text) << c.program;
        // The label's cells and a pixel round them hold no figure.
        const int x0 = 8 * c.column - 1, y0 = std::max(0, 18 * c.row - 1);
        const int x1 = 8 * (c.column + c.columns), y1 = 18 * c.row + 18;
        EXPECT_EQ(s.count(0, x0, y0, x1, y1), (x1 - x0 + 1) * (y1 - y0 + 1)) << c.program << ": " << c.text;
    }
}
