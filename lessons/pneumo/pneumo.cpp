// Griffith's experiment: the two strains of pneumococcus, their colonies, three injections into mice and
// the mixed injection that reveals transformation.
#include <span>

#include "orris/figures.h"
#include "orris/frame.h"
#include "orris/mouse_experiments.h"
#include "orris/page_text.h"
#include "pneumo_keys.h"

using namespace orris;
using namespace orris::toolkit;

namespace {

constexpr std::string_view kCaption = " 形質転換の発見（グリフィスの実験）　PNEUMO";

constexpr TextLine kGeneQuestion[] = {
    {0, 2, "　1865年、メンデルは遺伝の法則を発表し、1869年にはミーシャーが細胞の核から"},
    {0, 3, "ヌクレイン（核酸）を発見した。しかし、遺伝子の本体が何かは、まだなぞだった。"},
    {0, 5, "　その手がかりとなったのが、「肺炎双球菌」という細菌で発見された形質転換という"},
    {0, 6, "現象である。"},
    {0, 8, "　肺炎双球菌は肺炎を引き起こす細菌で、ネズミに注射すると、ネズミは肺炎になって"},
    {0, 9, "死んでしまう。"},
    {7, 14, "肺炎双球菌(S型)"},
};

constexpr TextLine kRoughStrain[] = {
    {0,  17, "　肺炎双球菌には、突然変異によって生じたＲ型菌もある。"},
    {0,  18, "Ｒ型菌は病原性がなく、ネズミに注射しても肺炎を起こさない。また、Ｓ型菌とは"},
    {0,  19, "菌の形やコロニーのようすがちがう。"},
    {57, 19, "肺炎双球菌(Ｒ型菌)"},
};

constexpr TextLine kComparison[] = {
    {0,  1, "  　肺炎双球菌  Ｓ型菌とＲ型菌の比較"},
    {0,  3, "        Ｓ型菌                        Ｒ型菌"},
    {6,  5, "・莢膜(きょうまく)がある"},
    {6,  6, "・ネズミの体内で生き残る"},
    {6,  7, "・病原性がある"},
    {36, 5, "・莢膜がない"},
    {36, 6, "・白血球に食べられてしまう"},
    {36, 7, "・病原性がない"},
    {10, 11, "・コロニーは滑らか Ｓmooth"},
    {40, 11, "・コロニーは粗い Ｒough"},
    {0,  18, "　コロニーとは、寒天培地の上で１個の細菌が分裂をくり返して増え、目に見える"},
    {0,  19, "かたまりになったものである。Ｓ型菌とＲ型菌はコロニーの形がちがうので、"},
    {0,  20, "コロニーを見れば、どちらの菌かを区別することができる。"},
};

constexpr TextLine kMixedInjection[] = {
    {0,  2, "　1928年、グリフィスは、煮沸して殺したＳ型菌と生きているＲ型菌を混ぜて"},
    {0,  3, "ネズミに注射した。すると、ネズミは肺炎を起こして死んでしまった。"},
    {15, 6, "＋"},
};

// Row 10 stops short of the cross over the killed S drawn later at its right.
constexpr TextLine kLiveSFound[] = {
    {0, 9, "　死んだネズミの体内を調べると、Ｒ型菌のほかに、生きたＳ型菌が見つかった。"},
    {0, 10, "右上の皿には、Ｒ型菌とＳ型菌の両方のコロニーが見られる。"},
};

// Short lines: the change from R to S is drawn to their right.
constexpr TextLine kNotRevived[] = {
    {0, 12, "　死んだＳ型菌が生き返ったのではない。"},
    {0, 13, "生きていたＲ型菌が、死んだＳ型菌の中の何か"},
    {0, 14, "によってＳ型菌に変わったのである。"},
};

constexpr TextLine kTransformation[] = {
    {0, 16, "　このように、外から取りこんだ物質によって、細菌の遺伝的な性質（形質）が変わる"},
    {0, 17, "　現象を「{形質転換}」という。形質転換を起こした物質は何だったのだろうか。"},
    {0, 18, "この発見がきっかけとなって、アベリーらは形質転換を起こす物質を調べ、遺伝子の"},
    {0, 19, "本体が何であるかを明らかにした（1944年）。"},
};

constexpr TextLine kExperiments[] = {
    {0, 2, "  ・病原性のあるＳ型菌をネズミに注射するとネズミは肺炎を引き起こして死ぬ。"},
    {0, 8, "  ・病原性のないＲ型菌をネズミに注射してもネズミは死なない。"},
    {0, 14, "  ・Ｓ型菌を煮沸して殺したものをネズミに注射してもネズミは死なない。"},
};

enum class Bacteria { LiveS, LiveR, KilledS };
using enum Bacteria;
using enum Outcome;

// One injection: what is injected, drawn at two places, then the injection sequence.
struct Injection {
    Bacteria first;
    int x1, y1;
    Bacteria second;
    int x2, y2;
    InjectionRow row;
};

constexpr Injection kInjections[] = {
    // bacteria                        a1   a2   a3   a4   ya   mouse 1   mouse 2   erase box           result
    {LiveS,   70, 200, LiveS,   130, 210, {200, 240, 340, 380, 220, 270, 200, 400, 200, 385, 198, 450, 250, Dies}},
    {LiveS,   70,  79, LiveS,   150,  89, {220, 260, 360, 400, 101, 290,  86, 420,  86, 400,  84, 470, 136, Dies}},
    {LiveR,   70, 175, LiveR,   150, 185, {220, 260, 360, 400, 197, 290, 182, 420, 182, 400, 180, 480, 232, Survives}},
    {KilledS, 70, 289, KilledS, 150, 299, {220, 260, 360, 400, 311, 290, 296, 420, 296, 400, 294, 480, 346, Survives}},
    {KilledS, 70, 103, LiveR,   150, 113, {220, 260, 360, 400, 125, 290, 110, 420, 110, 400, 108, 470, 160, Dies}},
};
constexpr const Injection& kStrainS = kInjections[0];
constexpr std::span<const Injection> kThreeExperiments{kInjections + 1, 3};
constexpr const Injection& kMixed = kInjections[4];

void drawBacterium(Bacteria kind, int x, int y) {
    switch (kind) {
        case LiveS: CELLS(x, y); break;
        case LiveR: CELLR(x, y); break;
        case KilledS:
            CELLS(x, y);
            BATSU(x, y);
            break;
    }
}

void inject(const Injection& i) {
    drawBacterium(i.first, i.x1, i.y1);
    drawBacterium(i.second, i.x2, i.y2);
    injectionSequence(i.row);
}

void TITLE1() {
    TITLEBAR();
    pageCounter("(1/4)");
    printLines(kGeneQuestion);
    inject(kStrainS);
    printLines(kRoughStrain);
    CELLR(500, 270);
    CELLR(540, 290);
}

void TITLE2() {
    cls();
    pageCounter("(2/4)");
    CELLS(160, 150);
    CELLR(410, 150);
    printLines(kComparison);
    COLONY(150, 220, Colonies::Smooth, kLargeDish);
    COLONY(400, 220, Colonies::Rough, kLargeDish);
}

void TITLE3() {
    cls();
    pageCounter("(3/4)");
    for (std::size_t i = 0; i < kThreeExperiments.size(); ++i) {
        printLine(kExperiments[i]);
        inject(kThreeExperiments[i]);
    }
}

void TITLE4() {
    cls();
    pageCounter("(4/4)");
    printLines(kMixedInjection);
    inject(kMixed);
    printLines(kLiveSFound);
    COLONY(500, 90, Colonies::RoughAndSmooth, kLargeDish);
    printLines(kNotRevived);
    // R turns into S under the influence of the killed S above the arrow.
    CELLR(400, 230);
    ARROW(450, 550, 240);
    drawBacterium(KilledS, 485, 200);
    wait(100);
    CELLS(580, 230);
    printLines(kTransformation);
}

const Lesson kPneumo{
    .caption = kCaption,
    .pages = {TITLE1, TITLE2, TITLE3, TITLE4},
    .promptBox = Rect{5, 396, 120, 412},
    .legends = {.next = "  次に進む：１　",
                .again = "  もう一度：１　",
                .previous = "  一つ前に戻る：２　",
                .last = "  アベリーの実験：３    　終了：ESC"},
    .keys = pneumo::kFrameKeys,
};

}  // namespace

int main(int argc, char** argv) {
    return programMain(argc, argv, [] { runLesson(kPneumo); });
}
