// Avery's experiment: which component of killed S cells transforms R into S. Enzymes destroy one component of
// the extract at a time; only destroying DNA prevents transformation.
#include "figures.h"
#include "orris/figures.h"
#include "orris/frame.h"
#include "orris/language.h"
#include "orris/mouse_experiments.h"
#include "orris/page_text.h"
#include "extract_keys.h"

using namespace orris;
using namespace orris::toolkit;
using namespace orris::extract;

namespace {

constexpr std::string_view kCaption = " 遺伝子の実体の解明(アベリーの実験) EXTRACT";
constexpr Colour kText = kTextColour, kEmphasis = kEmphasisColour;
// Protein is named in magenta; the light one, as dark magenta text fades on a projector.
constexpr Colour kProtein = Colour::LightMagenta;

constexpr TextLine kGeneQuestion[] = {
    {0,      1, "　1910年代には、遺伝子が染色体の上にあることがわかってきた。しかし、遺伝子が"},
    {0,      2, "何でできているのかは、まだわからなかった。"},
    {0,      3, "　染色体をつくる核の物質のうち、{タンパク質}と", kText, kProtein},
    {kAfter, 3, "{核酸}のどちらが遺伝子の本体なのかが"},
    {0,      4, "議論された。"},
    {0, 5, "　タンパク質は、20種類のアミノ酸がさまざまな順に並んだ複雑な物質である。"},
    {0, 6, "そのため、遺伝子の本体はタンパク質だと考える研究者が多かった。"},
    {0, 8, "　1928年、グリフィスは、煮沸して殺したＳ型菌と生きたＲ型菌を混ぜてネズミに"},
    {0, 9, "注射すると、ネズミが肺炎で死に、その体内から生きたＳ型菌が見つかることを"},
    {0, 10, "発見した。Ｒ型菌がＳ型菌に変化したのである。この現象を形質転換という。"},
};

constexpr TextLine kGriffithLabels[] = {
    {11, 13, "＋"},
    {3, 15, "Ｓ型死菌  Ｒ型生菌"},
    {3, 16, "病原性　　非病原性"},
};

// Short lines: the question is drawn to their right.
constexpr TextLine kAveryQuestion[] = {
    {0, 18, "　アベリーは、死んだＳ型菌のどの成分がＲ型菌を"},
    {0, 19, "Ｓ型菌に変えたのかを調べた。"},
};

constexpr TextLine kWhichComponent = {57, 17, "どの成分が有効か？", kEmphasis};

//                               a1   a2   a3   a4   ya    mouse 1    mouse 2    erase box
constexpr InjectionRow kGriffith{180, 210, 280, 310, 245,  230, 230,  330, 230,  310, 228, 360, 270, Outcome::Dies};
// The mixed injection is told with a burst of beeps and a longer look at the dead mouse.
constexpr InjectionTiming kGriffithTiming{.beepsAtInjection = 11, .lastWait = 200};

constexpr TextLine kAveryMethod[] = {
    {0,  1, "　1944年、アベリーらは、Ｓ型菌をすりつぶした抽出液の成分を、酵素で一つずつ"},
    {0,  2, "分解した。残りをＲ型生菌と混ぜて培養し、どの成分を分解したときに形質転換が"},
    {0,  3, "起こらなくなるかを調べた。"},
    {5,  5, "Ｓ型菌を分解", kEmphasis},
    {22, 5, "無処理"},
    {35, 5, "Ｒ型生菌とともにペトリ皿で培養", kEmphasis},
};

struct Treatment {
    int connectorX, connectorBottom;  // white line down from the extract; none for the untreated row
    int arrowFrom, arrowY;            // white arrow on to the row's own extract
    int labelRow;
    Colour labelColour;
    std::string_view label;
    int y;  // height of the row's figures
    Destroyed destroyed;
    int resultRow;
};

constexpr Treatment kTreatments[] = {
    // connector  arrow      label                                                 y    destroyed               result
    {  0,   0,   0,   0,  0, Colour::LightGrey, "",                           115, Destroyed::Nothing,       6},
    {165, 160, 210, 172,  9, kProtein,          "タンパク質分解酵素で処理",   164, Destroyed::Protein,       9},
    {155, 214, 200, 220, 12, Colour::Green,     "炭水化物分解酵素で処理",     215, Destroyed::Carbohydrate, 12},
    {145, 270, 200, 278, 15, Colour::Yellow,    "ＤＮＡ分解酵素で処理",       267, Destroyed::Dna,          15},
};

// The DNA row's result, one text over two rows, so that a translation breaks it where its own words allow.
constexpr std::string_view kNoTransformation = "形質転換\nしない";

constexpr TextLine kConclusion[] = {
    {0, 18, "　タンパク質や炭水化物を分解しても形質転換は起こるが、ＤＮＡを分解すると"},
    {0, 19, "形質転換は起こらない。このことから、形質転換を起こす物質はＤＮＡであり、"},
    {0, 20, "　{遺伝子の実体はＤＮＡである}ことが結論された。"},
};

void TITLE1() {
    cls();
    pageCounter("(1/2)");
    printLines(kGeneQuestion);

    CELLS(40, 223);
    BATSU(40, 223);
    CELLR(120, 225);
    printLines(kGriffithLabels);
    injectionSequence(kGriffith, kGriffithTiming);

    printLines(kAveryQuestion);
    wait(100);
    // Killed S over the arrow from R to S, with the question beside it.
    CELLR(440, 330);
    ARROW(490, 550, 340);
    CELLS(510, 240);
    BATSU(510, 240);
    drawLine({520, 280}, {520, 335});
    drawLine({520, 335}, {515, 325});
    drawLine({520, 335}, {525, 325});
    printLine(kWhichComponent);
    wait(100);
    CELLS(580, 330);
}

void TITLE2() {
    cls();
    pageCounter("(2/2)");
    CELLS(35, 115);
    ARROW(90, 120, 125);
    CELLEXTR(125, 115, Destroyed::Nothing);
    ARROW(200, 235, 125);
    printLines(kAveryMethod);

    for (const Treatment& t : kTreatments) {
        if (t.connectorX != 0) {
            drawLine({t.connectorX, 144}, {t.connectorX, t.connectorBottom});
            ARROW(t.arrowFrom, 235, t.arrowY);
            printAt(2, t.labelRow, t.label, t.labelColour);
        }
        NEZUSET(t.y, t.destroyed);
        if (t.destroyed == Destroyed::Dna) {
            const std::string_view result = tr(kNoTransformation);
            const std::size_t rowEnd = result.find('\n');
            printAt(70, t.resultRow, result.substr(0, rowEnd), kEmphasis);
            printAt(70, t.resultRow + 1, result.substr(rowEnd + 1), kEmphasis);
        } else {
            printAt(70, t.resultRow, "形質転換");
            wait(100);
        }
    }
    printLines(kConclusion);
}

const Lesson kExtract{
    .caption = kCaption,
    .captionAt = CaptionAt::Start,
    .pages = {TITLE1, TITLE2},
    .promptBox = Rect{5, 396, 110, 412},
    .legends = {.next = "  次に進む：１ ",
                .again = "  もう一度：１ ",
                .previous = "  前画面：２　",
                .last = " ｸﾞﾘﾌｨｽの実験：３  ﾊｰｼｰとﾁｪｲｽの実験：４　終了：ESC"},
    .keys = extract::kFrameKeys,
};

}  // namespace

int main(int argc, char** argv) {
    return programMain(argc, argv, [] { runLesson(kExtract); });
}
