// Transcription: a random gene of fifteen bases as a DNA double strand; the strands part base by base while
// the mRNA is built in the gap, the mRNA leaves the nucleus, the DNA closes again and the mRNA comes back
// at the bottom of the screen, ready for protein synthesis.
#include <string>

#include "orris/figures.h"
#include "orris/frame.h"
#include "orris/genetic_code.h"
#include "orris/language.h"
#include "orris/page_text.h"
#include "orris/text.h"
#include "polymerase_keys.h"

using namespace orris;
using namespace orris::toolkit;

namespace {

constexpr std::string_view kCaption = " ｍＲＮＡの合成（転写）　　POLYMERASE";
constexpr int kBases = 15;

constexpr TextLine kTranscription[] = {
    {0, 2, "　ＤＮＡの遺伝情報は、ｍＲＮＡ（伝令ＲＮＡ）に写しとられる。これを転写という。"},
    {0, 3, "　転写のときには、ＤＮＡの二重らせんの一部がほどけて、遺伝子の鎖が鋳型になる。"},
    {0, 4, "ＲＮＡ合成酵素は、鋳型の塩基と対になるヌクレオチドをつないでｍＲＮＡをつくる。"},
    {0, 5, "塩基は、ＤＮＡのＡとＲＮＡのＵ、ＧとＣ、ＣとＧ、ＴとＡがそれぞれ対になる。"},
};

constexpr TextLine kDnaLabel = {2, 10, "ＤＮＡ", kEmphasisColour};
// The strands' names end where the bases begin, a blank before them, however long they are in the run's language.
struct StrandName {
    int row;
    std::string_view text;
};
constexpr int kBasesColumn = 18;
constexpr StrandName kStrandNames[] = {{9, "相補鎖　"}, {11, "遺伝子　"}};

constexpr TextLine kUnwinding[] = {
    {2, 19, "●ＤＮＡの２本鎖がほどけて、遺伝子に対応するｍＲＮＡが作られてゆきます。", kEmphasisColour},
    {3, 21, "ＤＮＡの塩基Ａ､Ｇ､Ｃ､Ｔは、それぞれＲＮＡの塩基Ｕ､Ｃ､Ｇ､Ａに対応します。"},
};

constexpr TextLine kLeaving[] = {
    {2, 18, "●ｍＲＮＡは核膜孔をとおって核の外に出てゆきます。　　　　　　　　　　　", kEmphasisColour},
    {2, 15, "ｍＲＮＡ　", kEmphasisColour},
    {3, 21, "　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　"},
};

constexpr TextLine kSynthesisNext = {
    2, 19, "●ｍＲＮＡの情報にもとづいて、タンパク質合成が行われます。　　　　　   　", kEmphasisColour};

// Where a strand's bases stand: the letters' text row reference, the pairing end and the other end.
//                                   DN   UP   DW  strand set
constexpr StrandRow kGene         = {13, 191, 214, kGeneStrand};
constexpr StrandRow kComplement   = {11, 179, 157, kComplementStrand};
constexpr StrandRow kRaised       = { 9, 147, 125, kComplementStrand};
constexpr StrandRow kMrnaInGap    = {11, 179, 157, kMessengerRna};
constexpr StrandRow kMrnaBelow    = {17, 287, 265, kMessengerRna};

// The slides of the mRNA step a box at a time; a short hold each step lets the eye follow them.
constexpr int kSlideTicks = 4;

Gene DNA;

// A counted loop as the lesson has always run it: its body runs once even when `last` lies below `first`.
template <typename Body>
void countedLoop(int first, int last, Body body) {
    int n = first;
    do body(n);
    while (++n <= last);
}

void newGene() {
    randomize(timer());
    DNA = Gene::random(kBases);
}

// The complementary strand lifts off base by base; two bases behind the fork the mRNA grows on the gene.
void unwindAndTranscribe() {
    for (int i = 1; i <= kBases + 2; ++i) {
        const int x = 32 * i;
        if (i <= kBases) {
            BOXBASE(i, DNA.base(i), kRaised);
            fillBox({x + 108, 155}, {x + 130, 185}, Colour::Black);
            drawLine({x + 108, 124}, {x + 130, 124}, Colour::White);
            drawLine({x + 140, 156}, {x + 130, 156}, Colour::Black);
            if (i < kBases) drawLine({x + 140, 156}, {x + 130, 124}, Colour::White);  // the fork
            drawLine({x + 108, 156}, {x + 98, 124}, Colour::Black);                   // the fork before
            drawLine({x + 108, 124}, {x + 98, 124}, Colour::White);
        }
        if (i >= 3) {
            BOXBASE(i - 2, DNA.base(i - 2), kMrnaInGap);
            drawLine({x + 28, 156}, {x + 66, 156}, Colour::White);
            beep();
        }
        wait(100);
        if (i == 3) printAt(9, 9, "ｍＲＮＡ", Colour::Cyan);
    }
}

// The mRNA slides out to the right, its label travelling with it. The clearing reaches the window's edge,
// where the last box is cut off.
void mrnaLeaves() {
    for (int j = 1; j <= kBases + 1; ++j) {
        fillBox({32 * j + 108, 153}, {639, 186}, Colour::Black);
        countedLoop(1, kBases + 1 - j, [&](int n) { BOXBASE(j + n, DNA.base(n), kMrnaInGap); });
        if (j == 1) drawLine({124, 156}, {140, 156}, Colour::Black);
        if (j < kBases) printAt(4 * j + 4, 9, "    ｍＲＮＡ", Colour::Cyan);
        if (j == kBases) printAt(64, 9, "        ");
        wait(kSlideTicks);
    }
}

// The DNA closes from the left while the mRNA comes in from the right on the bottom row, under its gene.
void rezipAndBringBack() {
    for (int j = kBases + 1; j >= 0; --j) {
        fillBox({32 * j + 75, 252}, {639, 296}, Colour::Black);
        const int k = kBases + 2 - j;
        if (k >= 1 && k <= kBases) {
            const int x = 32 * k;
            fillBox({x + 108, 123}, {x + 130, 153}, Colour::Black);
            drawLine({x + 99, 156}, {x + 107, 124}, Colour::Black);
            drawLine({x + 75, 156}, {x + 130, 156}, Colour::White);
            drawLine({x + 131, 124}, {x + 139, 124}, Colour::Black);
            if (k < kBases) drawLine({x + 131, 156}, {x + 139, 124}, Colour::White);
            BOXBASE(k, DNA.base(k), kComplement);
        }
        countedLoop(1, kBases - j, [&](int n) {
            BOXBASE(j + n, DNA.base(n), kMrnaBelow);
            drawLine({32 * (j + n) + 75, 264}, {32 * (j + n) + 140, 264}, Colour::White);
        });
        wait(kSlideTicks);
    }
}

void TITLE4() {
    TITLEBAR();
    pageCounter("(1/1)");
    printLines(kTranscription);
    printLine(kDnaLabel);
    for (const StrandName& name : kStrandNames)
        printAt(kBasesColumn - displayWidth(tr(name.text)), name.row, name.text, kEmphasisColour);
    drawLine({80, 156}, {610, 156}, Colour::White);
    drawLine({80, 216}, {610, 216}, Colour::White);
    color(kTextColour);

    newGene();
    for (int n = 1; n <= kBases; ++n) {
        BOXBASE(n, DNA.base(n), kGene);
        BOXBASE(n, DNA.base(n), kComplement);
    }

    printLines(kUnwinding);
    printAt(10, 9, "        ");
    printAt(8, 7, "相補鎖　");
    drawLine({108, 156}, {130, 124}, Colour::White);  // where the raised strand leaves the double strand
    drawLine({109, 156}, {146, 156}, Colour::Black);
    unwindAndTranscribe();
    for (int b = 0; b < 4; ++b) beep();

    printLines(kLeaving);
    mrnaLeaves();

    printAt(10, 9, "相補鎖　", kEmphasisColour);
    printAt(8, 7, "        　", kEmphasisColour);
    fillBox({109, 123}, {140, 156}, Colour::Black);
    drawLine({108, 156}, {140, 156}, Colour::White);
    rezipAndBringBack();
    printLine(kSynthesisNext);
}

const Lesson kPolymerase{
    .caption = kCaption,
    .firstPage = 4,
    .pages = {TITLE4},
    .promptBox = Rect{5, 394, 120, 412},
    .legends = {.again = "  もう一度：１　",
                .last = "  終了：ESC",
                .beforeLast = "  遺伝暗号の解明：２　　タンパク質合成：３　"},
    .keys = polymerase::kFrameKeys,
};

}  // namespace

int main(int argc, char** argv) {
    return programMain(argc, argv, [] { runLesson(kPolymerase); });
}
