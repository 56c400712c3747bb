// Transcription and translation in prokaryotes: one RNA polymerase and one ribosome; the transcript hanging
// from its polymerase while it grows; polymerases one after another on the gene; and ribosomes riding each
// transcript while it is still being made.
#include <cmath>
#include <string>
#include <string_view>

#include "orris/figures.h"
#include "orris/frame.h"
#include "orris/language.h"
#include "orris/page_text.h"
#include "orris/text.h"
#include "transcripts.h"
#include "coupling_keys.h"

using namespace orris;
using namespace orris::toolkit;
using namespace orris::coupling;

namespace {

constexpr std::string_view kCaption = " 原核生物における転写と翻訳　  COUPLING";

constexpr Colour kHeading = kEmphasisColour;
constexpr std::string_view kRibosomeLabel = "ﾘﾎﾞｿｰﾑ";
constexpr std::string_view kMrna = "ｍＲＮＡ";

// Blanks over a label that is gone, as wide as the label stands in the run's language.
void clearLabel(int column, int row, std::string_view label) {
    printAt(column, row, std::string(static_cast<std::size_t>(displayWidth(tr(label))), ' '));
}

// ---------------------------------------------------------------- pace

// Each step of an animation is held by its page's ticks plus an extra hold, in units of kExtraTicks, whose
// relative lengths keep the pages' animations in proportion; the unit makes them comfortable on a projector.
constexpr double kExtraTicks = 0.04;
struct Pace {
    int ticks;
    int extra;
};
constexpr Pace kTranscribing1{1, 50}, kTranslating1{1, 0};
constexpr Pace kTranscribing2{2, 150}, kReleasing2{0, 2}, kTranslating2{1, 1};
constexpr Pace kTranscribing3{1, 80};
// Page 4 moves its polymerases at page 3's pace, so that the two pages compare and the start of page 4 is
// no jump; drawing the ribosomes and their chains adds to it as they multiply.
constexpr Pace kTranscribing4 = kTranscribing3;

// Holds the steps of one animation, carrying the fractions of a tick over to the next step.
class Pacer {
public:
    void step(Pace p) {
        owed_ += p.ticks + p.extra * kExtraTicks;
        const int whole = static_cast<int>(owed_);
        if (whole > 0) wait(whole);
        owed_ -= whole;
    }

private:
    double owed_ = 0;
};

// ---------------------------------------------------------------- shared state

Block A;    // the polymerase on the DNA, pages 1 and 2
Block RB2;  // the ribosome of page 2
Transcription t;

// ---------------------------------------------------------------- the gene

struct GeneSetup {
    int dnaY;
    int dnaLabelColumn, dnaLabelRow;
    Colour dna;
    int pointsRow;      // the start and end labels
    int polymeraseRow;  // the waiting polymerase's label
    int d;              // the first piece of transcript, this far below the DNA
    Colour polymerase;
    Block* saveInto;
};

constexpr GeneSetup kGenes[] = {
    // DNAY  label   DNA line           points  waiting  d  polymerase       block
    {184,    4, 9,   Colour::LightCyan, 8,      12,      5, Colour::Cyan,    &A},
    { 85,    3, 3,   Colour::White,     2,       6,      3, Colour::Yellow,  &A},
    { 85,    3, 3,   Colour::White,     2,       6,      3, Colour::Cyan,    &t.B},
    { 85,    3, 3,   Colour::White,     2,       6,      3, Colour::Red,     nullptr},
};

// The gene with its start and end points and a polymerase that comes and sits on the start point.
void geneSetup(const GeneSetup& g) {
    t.DNAY = g.dnaY;
    drawLine({50, t.DNAY}, {600, t.DNAY}, g.dna);
    printAt(g.dnaLabelColumn, g.dnaLabelRow, "ＤＮＡ", kHeading);
    printAt(8, g.pointsRow, "  転写開始点　　　　　　　　　　　転写終了点　　　");
    ARROWXY(STP, t.DNAY - 20, STP, t.DNAY - 5, kRna);
    ARROWXY(EDP, t.DNAY - 20, EDP, t.DNAY - 5, kRna);
    fillCircle({STP - 15, t.DNAY + 20}, 5, kRna);
    printAt(8, g.polymeraseRow, kPolymerase);
    wait(100);
    clearLabel(8, g.polymeraseRow, kPolymerase);
    fillBox({STP - 20, t.DNAY + 15}, {STP - 10, t.DNAY + 25}, Colour::Black);
    fillCircle({STP, t.DNAY}, 5, g.polymerase);
    drawLine({STP - 2, t.DNAY}, {STP + 2, t.DNAY}, Colour::Black);
    drawLine({STP - 5, t.DNAY}, {STP + 5, t.DNAY}, kDnaPiece);
    drawLine({STP - 3, t.DNAY + g.d}, {STP + 3, t.DNAY + g.d}, kRna);
    // Put back 2 pixels further right at each step, the block moves the polymerase along; its two left
    // columns hold only DNA and background, so the DNA behind it stays whole.
    if (g.saveInto) *g.saveInto = getBlock({STP - 7, t.DNAY - 5}, {STP + 6, t.DNAY + 5});
}

// The polymerase leaves the DNA at the end point.
void releasePolymerase(int labelRow) {
    fillBox({EDP - 3, t.DNAY - 5}, {EDP + 7, t.DNAY + 5}, Colour::Black);
    drawLine({EDP - 3, t.DNAY}, {EDP + 7, t.DNAY}, kDnaPiece);
    fillCircle({EDP + 30, t.DNAY - 15}, 5, kRna);
    printAt(55, labelRow, kPolymerase);
}

// ---------------------------------------------------------------- page 1

constexpr TextLine kTranscription[] = {
    {0, 2, "　遺伝子であるＤＮＡの情報は、ｍＲＮＡ（伝令ＲＮＡ）に写される。"},
    {0, 3, "これを「転写」という。転写は、ＲＮＡポリメラーゼという酵素によって行われる。"},
};
constexpr TextLine kTranslationNext = {0, 5, "　次に、ｍＲＮＡの情報をもとに、リボソームでタンパク質が合成される（「翻訳」）。"};
constexpr TextLine kNotBound[] = {
    {4, 19, "実際には、ｍＲＮＡは転写が終わるまでＤＮＡについたままではない。", kHeading},
    {4, 20, "次の図で、そのようすをもう少しくわしく見てみよう。", kHeading},
};

void TITLE1() {
    cls();
    pageCounter("(1/4)");
    drawLine({0, 126}, {640, 126}, Colour::Magenta);
    printLines(kTranscription);
    geneSetup(kGenes[0]);
    printAt(18, 9, "ｍＲＮＡが合成されています", kRna);

    Pacer pace;
    for (int i = STP; i <= EDP; i += 2) {
        pace.step(kTranscribing1);
        printAt(18, 9, "ｍＲＮＡが合成されています", kRna);
        putBlock({i - 5, t.DNAY - 5}, A);
        drawLine({i, t.DNAY + 5}, {STP, t.DNAY + 5}, kRna);
    }
    releasePolymerase(9);
    printAt(18, 9, "ｍＲＮＡが合成されました　", kRna);
    printLine(kTranslationNext);
    NEXTSTEP();

    printAt(18, 9, "                        　", kRna);
    printAt(4, 15, kMrna, kRna);
    // The finished mRNA moves off the DNA.
    drawLine({STP, t.DNAY + 5}, {EDP, t.DNAY + 5}, Colour::Black);
    drawLine({STP, t.DNAY + 100}, {EDP, t.DNAY + 100}, kRna);
    const int X2 = STP, Y2 = t.DNAY + 100;

    fillCircle({X2 - 20, Y2 + 10}, 7, kRibosome);
    fillCircle({X2 - 20, Y2 + 17}, 4, kRibosome);
    printAt(4, 18, kRibosomeLabel);
    wait(100);
    clearLabel(4, 18, kRibosomeLabel);
    printAt(17, 16, "タンパク質が合成されています", kHeading);
    fillBox({X2 - 27, Y2 + 3}, {X2 - 12, Y2 + 21}, Colour::Black);
    printAt(4, 15, kMrna, kRna);

    fillCircle({X2, Y2 - 7}, 7, kRibosome);
    fillCircle({X2, Y2}, 4, kRibosome);
    t.RIBO = getBlock({X2 - 10, Y2 - 15}, {X2 + 9, Y2 + 4});
    printAt(4, 15, kMrna, kRna);

    // The ribosome runs along the mRNA, the chain trailing up and to its left in a loose coil.
    int i = 1;
    for (; i <= 300; i += 3) {
        pace.step(kTranslating1);
        printAt(4, 15, kMrna, kRna);
        putBlock({X2 + i - 16, Y2 - 15}, t.RIBO);
        drawLine({STP, Y2}, {EDP, Y2}, kRna);
        fillBox({X2 + i - 10, Y2 - 14}, {X2 + i - 60, Y2 - 80}, Colour::Black);
        for (int k = 0; k <= i; k += 4)
            bead(X2 + i + 6 * std::cos(k / 10.0) - k / 10.0 - 15, Y2 - 15 - 6 * std::sin(k / 10.0) - k / 6.0);
    }
    printAt(17, 16, "                          　", kHeading);
    printAt(17, 14, "タンパク質が合成されました　", kHeading);
    printAt(47, 12, "タンパク質", kHeading);
    // The ribosome lets go of the mRNA.
    fillBox({X2 + i - 18, Y2 - 14}, {X2 + i, Y2 + 5}, Colour::Black);
    drawLine({STP, Y2}, {EDP, Y2}, kRna);
    putBlock({X2 + i + 16, Y2 - 25}, t.RIBO);
    drawLine({X2 + i + 30, Y2 - 10}, {X2 + i + 40, Y2 - 10}, Colour::Black);
    printAt(55, 15, kRibosomeLabel);
    wait(10);
    printLines(kNotBound);
}

// ---------------------------------------------------------------- page 2

constexpr TextLine kFocus[] = {
    {4, 19, "あるｍＲＮＡに注目した", kHeading},
    {4, 20, "            転写と翻訳", kHeading},
};
// The first two lines stop short of the transcript.
constexpr TextLine kOneAfterAnother[] = {
    {4, 18, "遺伝情報は、この図のとおり"},
    {4, 19, "「ＤＮＡ→ｍＲＮＡ→タンパク質」と"},
    {4, 20, "流れる。しかし、１本のｍＲＮＡが完成する前に次の転写が始まる（次の図）。"},
};

void TITLE2() {
    cls();
    pageCounter("(2/4)");
    printLines(kFocus);
    geneSetup(kGenes[1]);

    // The transcript hangs from the polymerase at 60°, as long as the stretch already transcribed.
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    Pacer pace;
    for (int i = STP; i <= EDP; i += 2) {
        pace.step(kTranscribing2);
        drawLine({X1, Y1}, {X2, Y2}, Colour::Black);
        putBlock({i - 5, t.DNAY - 5}, A);
        drawLine({i, t.DNAY + 3}, {(i + STP) / 2.0, (i - STP) * SI + t.DNAY}, kRna);
        X1 = i;
        Y1 = t.DNAY + 3;
        X2 = CINT((i + STP) / 2.0);
        Y2 = CINT((i - STP) * SI + t.DNAY);
    }
    releasePolymerase(3);
    // The transcript lets go and drifts off to the right.
    for (int i = 1; i <= 15; i += 2) {
        pace.step(kReleasing2);
        drawLine({X1, Y1}, {X2, Y2}, Colour::Black);
        drawLine({X1 + i, Y1 + 0.2 * i}, {X2 + i, Y2 + 0.2 * i}, kRna);
        X1 += i;
        Y1 = CINT(Y1 + 0.2 * i);
        X2 += i;
        Y2 = CINT(Y2 + 0.2 * i);
    }
    printAt(51, 12, kMrna, kRna);

    // A ribosome takes the free end and climbs the transcript, the chain trailing down and to its left.
    fillCircle({X2 - 6, Y2 - 1}, 7, kRibosome);
    fillCircle({X2, Y2 + 2}, 4, kRibosome);
    RB2 = getBlock({X2 - 16, Y2 - 10}, {X2 + 5, Y2 + 12});
    printAt(41, 21, kRibosomeLabel);
    wait(100);
    clearLabel(41, 21, kRibosomeLabel);
    auto chain = [&](int i, double h, int dx, int dy) {
        for (int k = 0; k <= i; k += 3)
            bead(X2 + i - 16 - 0.2 * k + 6 * std::cos(k / 8.0) + dx, Y2 - h + 6 * std::sin(k / 8.0) + k / 10.0 + dy);
    };
    int i = 1;
    for (; i <= 150; i += 3) {
        const double h = 2 * i * SI;
        pace.step(kTranslating2);
        putBlock({X2 + i - 16, Y2 - 9 - h}, RB2);
        drawLine({X1, Y1}, {X2, Y2}, kRna);
        fillBox({X2 + i - 14, Y2 - 9 - h}, {X2 + i - 60, Y2 + 25 - h}, Colour::Black);
        chain(i, h, 0, 0);
    }
    wait(100);
    // The ribosome lets go; its image is kept for page 4, and the finished chain drifts away.
    const double h = 2 * i * SI;
    fillBox({X2 + i - 17, Y2 - 2 - h}, {X2 + i + 3, Y2 + 13 - h}, Colour::Black);
    drawLine({X1, Y1}, {X2, Y2}, kRna);
    putBlock({X2 + i + 4, Y2 + 21 - h}, RB2);
    fillBox({X2 + i + 22, Y2 + 21 - h}, {X2 + i + 30, Y2 + 29 - h}, Colour::Black);
    printAt(62, 7, kRibosomeLabel);
    t.RIBO = getBlock({X2 + i + 4, Y2 + 21 - h}, {X2 + i + 26, Y2 + 39 - h});
    fillBox({X2 + i - 14, Y2 - 9 - h}, {X2 + i - 60, Y2 + 25 - h}, Colour::Black);
    chain(i, h, -40, 20);
    printAt(39, 8, "タンパク質", kHeading);
    printLines(kOneAfterAnother);
}

// ---------------------------------------------------------------- pages 3 and 4

// Polymerase r starts 70 pixels behind polymerase r − 1.
void transcribeOneAfterAnother(const PageContext& page, Pace pace) {
    resetTracks(t);
    printAt(9, 11, kMrna, kRna);
    Pacer pacer;
    for (int i = 100; i <= 450; i += 2) {
        pacer.step(pace);
        transcriptionStep(t, page, i);
    }
}

// Short lines: the transcripts hang down to the right of them.
constexpr TextLine kNoNucleus[] = {
    {4, 18, "細菌やシアノバクテリアなどの"},
    {4, 19, "原核生物には核膜がなく、"},
    {4, 20, "転写中のｍＲＮＡで翻訳が始まる。"},
};

void TITLE3(const PageContext& page) {
    cls();
    pageCounter("(3/4)");
    printAt(4, 19, "原核生物における転写", kHeading);
    geneSetup(kGenes[2]);
    transcribeOneAfterAnother(page, kTranscribing3);
    printLines(kNoNucleus);
}

constexpr TextLine kAtTheSameTime[] = {
    {52, 15, "このように、原核生物では"},
    {52, 16, "ｍＲＮＡの合成（転写）と"},
    {52, 17, "タンパク質合成（翻訳）が"},
    {52, 18, "同時進行で行われます。"},
};

void TITLE4(const PageContext& page) {
    cls();
    pageCounter("(4/4)");
    printAt(4, 19, "原核生物における転写と翻訳", kHeading);
    resetRibosomes(t);
    geneSetup(kGenes[3]);
    transcribeOneAfterAnother(page, kTranscribing4);
    printAt(9, 11, kMrna, kRna);
    printAt(49, 5, "タンパク質", kHeading);  // beside the chains, clear of the ribosomes and strands
    printAt(53, 9, kRibosomeLabel);
    printLines(kAtTheSameTime);
}

const Lesson kCoupling{
    .caption = kCaption,
    .captionAt = CaptionAt::Start,
    .pages = {TITLE1, TITLE2, TITLE3, TITLE4},
    .promptBox = Rect{5, 397, 120, 413},
    .legends = {.next = "  次に進む：１",
                .again = "  最初から：１",
                .previous = "　一つ前に戻る：３　",
                .last = "  終了：ESC",
                .beforePrevious = "　この図をもう一度見る：２"},
    .keys = coupling::kFrameKeys,
    .nextStep = NextStepForm{Rect{5, 397, 180, 413}, "  次のステップ：Enterｷｰ　"},
};

}  // namespace

int main(int argc, char** argv) {
    return programMain(argc, argv, [] { runLesson(kCoupling); });
}
