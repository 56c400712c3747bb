// The lactose operon in one animation: the regulator gene's repressor sits on the operator and stops the RNA
// polymerase; lactose binds the repressor, changes its shape and frees the operator; the structural genes
// are transcribed and the enzyme splits lactose in two. A text page, three stages held by Enter prompts,
// then Enter to see it again or ESC to end.
#include <cmath>
#include <span>
#include <string>
#include <utility>

#include "orris/figures.h"
#include "orris/frame.h"
#include "orris/language.h"
#include "orris/page_text.h"
#include "orris/text.h"

using namespace orris;
using namespace orris::toolkit;

namespace {

constexpr std::string_view kCaption = " オペロン説その１(ラクトースオペロン)  LACSWITCH";

constexpr NextStepForm kNextStep{
    .box = {10, 393, 230, 412}, .prompt = "  Enter キーで次へ進みます ", .column = 1, .after = AfterStep::Beep};

constexpr TextLine kOperonTheory[] = {
    {0, 2, "　《オペロン説》", kEmphasisColour},
    {0, 3, "　セントラルドグマによって、遺伝情報がＤＮＡからｍＲＮＡをへてタンパク質へと"},
    {0, 4, "伝わることがわかった。しかし、遺伝子がいつ、どれだけ転写されるのかを調節する"},
    {0, 5, "しくみは、まだ明らかではなかった。"},
    {0, 6, "　1961年、ジャコブとモノーは、大腸菌の遺伝子の構造と、そのはたらきを調節する"},
    {0, 7, "しくみについてのモデルを発表した。かれらは、いっしょに転写される一群の遺伝子と"},
    {0, 8, "それを調節するＤＮＡの領域（作動遺伝子など）をまとめて「オペロン」と名づけた。"},
    {0, 10, "　《ラクトースオペロン》", kEmphasisColour},
    {0, 11, "　大腸菌を乳糖（ラクトース）のない培地で育てると、乳糖分解酵素はほとんど"},
    {0, 12, "つくられない。ところが乳糖をふくむ培地に移すと、この酵素がつくられるように"},
    {0, 13, "なり、乳糖はブドウ糖とガラクトースに分解されて利用される。"},
    {0, 14, "　乳糖分解酵素の遺伝子（構造遺伝子）の上流には作動遺伝子（オペレーター）が"},
    {0, 15, "あり、さらに上流の調節遺伝子がつくる抑制タンパク質（リプレッサー）がこれに"},
    {0, 16, "結合して転写をおさえている。乳糖が抑制タンパク質に結合すると、その形が"},
    {0, 17, "変わって作動遺伝子からはなれ、転写が始まる。"},
    {0, 19, "　大腸菌にはほかの調節のしくみもあり、真核生物では別のしくみが使われている。"},
};

constexpr std::string_view kPolymeraseName = "RNAﾎﾟﾘﾒﾗｰｾﾞ";
// The polymerase's name, in the run's language, ends in the column before `end`: above the polymerase.
int polymeraseNameColumn(int end) { return end - displayWidth(tr(kPolymeraseName)); }
constexpr int kWaitingNameEnd = 32, kDoneNameEnd = 79;
constexpr TextLine kGeneNames = {9, 2, " 調節遺伝子   作動遺伝子　　構造遺伝子(乳糖分解酵素遺伝子)", kEmphasisColour};

// Inside the frame at the right; a stage's lines blank the frame's rows first.
constexpr int kFrameColumn = 39, kFrameTop = 8, kFrameBottom = 13;
constexpr TextLine kRepressed[] = {
    {39, 8, "調節遺伝子が転写・翻訳されて、"},
    {39, 9, "抑制タンパク質がつくられる。"},
    {39, 10, "抑制タンパク質は作動遺伝子に"},
    {39, 11, "結合する。するとＲＮＡポリメラーゼは"},
    {39, 12, "構造遺伝子へ進めなくなり、"},
    {39, 13, "乳糖分解酵素の遺伝子は転写されない。"},
};
constexpr TextLine kInduced[] = {
    {39, 8, "乳糖が入ってくると、抑制タンパク質に"},
    {39, 9, "結合してその形を変える。形が変わった"},
    {39, 10, "抑制タンパク質は作動遺伝子から"},
    {39, 11, "はなれ、ＲＮＡポリメラーゼが"},
    {39, 12, "進めるようになって、乳糖分解酵素の"},
    {39, 13, "遺伝子が転写される。"},
};

constexpr Colour kStrandColour = Colour::White, kRnaColour = Colour::Cyan, kRepressorColour = Colour::LightBlue,
                 kEnzymeColour = Colour::LightCyan, kPolymeraseColour = Colour::Cyan, kPolymeraseLabel = Colour::Red;
// The two halves of a lactose molecule: glucose and galactose.
constexpr Colour kGlucose = Colour::LightGrey, kGalactose = Colour::Magenta;

// Figures glide a pixel a tick, so that the eye can follow them.
constexpr int kGlideTicks = 1;

// The pieces of the screen saved to be laid again as the figures move.
struct SavedPieces {
    Block W;    // one DNA strand
    Block V;    // the same half a wave on
    Block P;    // the repressor
    Block Q;    // its body after the change of shape
    Block S;    // the enzyme
    Block PRM;  // the RNA polymerase
    Block OP;   // the DNA under the operator before the repressor sat on it
};
SavedPieces saved;

// ---------------------------------------------------------------- strands

// Where the saved strand is laid to make the DNA from x = 50 to about 605.
constexpr int kDnaTiles[] = {50, 150, 250, 350, 450, 500};

constexpr double A = 9;  // the strands' amplitude in pixels

struct Sample {
    int x, y;
};

// Sample i of a strand with phase origin xs and centre line yc: a period of about 25 pixels.
Sample sample(int xs, int yc, int i) { return {xs + i, CINT(yc + A * std::cos(static_cast<float>(0.25 * i)))}; }

// Samples i1…i2, each joined by a line back to the one before (the first to sample i1 − 1). Drawn again
// in black, line for line the same way, the strand is gone.
void strand(int xs, int yc, int i1, int i2, Colour c) {
    auto [X2, Y2] = sample(xs, yc, i1 - 1);
    for (int i = i1; i <= i2; ++i) {
        const auto [X1, Y1] = sample(xs, yc, i);
        drawLine({X1, Y1}, {X2, Y2}, c);
        X2 = X1;
        Y2 = Y1;
    }
}

// The first strand of the DNA: each segment runs from a sample one pixel on by the last step's rise.
void firstStrand() {
    auto [X2, Y2] = sample(50, 100, 0);
    for (int i = 1; i <= 100; ++i) {
        const auto [X1, Y1] = sample(50, 100, i);
        drawLine({X1, Y1}, step(X1 - X2, Y1 - Y2), kStrandColour);
        X2 = X1;
        Y2 = Y1;
    }
}

// A gene drawn open: its two strands apart above and below, joined to the closed DNA at the ends.
// The regulator gene is cleared from y = 90, where the tips of its bases reach.
enum class Clear { FromTips, BetweenStrands };
void openGene(int x, Clear clear = Clear::BetweenStrands) {
    if (clear == Clear::FromTips) fillBox({x, 90}, {x + 100, 110}, Colour::Black);
    else fillBox({x, 91}, {x + 100, 109}, Colour::Black);
    putBlock({x, 70}, saved.W);
    putBlock({x, 110}, saved.V);
}

// ---------------------------------------------------------------- lactose

struct Segment {
    int x0, y0, x1, y1;
};
constexpr Segment kHexagon[] = {
    {0, 5, 5, 0}, {0, 5, 5, 10}, {5, 0, 10, 0}, {5, 10, 10, 10}, {10, 0, 15, 5}, {10, 10, 15, 5},
};

// A lactose molecule, two hexagons side by side in their colours; drawn in black it erases a half from the
// background or cuts a slot for it into a figure. It covers (X, Y)–(X + 31, Y + 10).
void GLACTOSE(int X, int Y, Colour CL1, Colour CL2) {
    for (auto [WP, c] : {std::pair{0, CL1}, std::pair{15, CL2}}) {
        for (int thick = 0; thick <= 1; ++thick)  // two pixels wide, so that the fill stays inside
            for (const Segment& s : kHexagon)
                drawLine({X + WP + thick + s.x0, Y + s.y0}, {X + WP + thick + s.x1, Y + s.y1}, c);
        paint({X + WP + 6, Y + 5}, c, c);
    }
}

constexpr Sample kLactoseAt[] = {{400, 294}, {270, 270}, {220, 200}, {220, 150}, {529, 280}};

// ---------------------------------------------------------------- pages and stages

void frameText(std::span<const TextLine> lines) {
    for (int row = kFrameTop; row <= kFrameBottom; ++row) printAt(kFrameColumn, row, std::string(37, ' '));
    printLines(lines);
}

void TITLE() {
    printLines(kOperonTheory);
    NEXTSTEP(kNextStep);
    cls();
}

// The DNA, the regulator gene read, and its repressor sitting on the operator in front of the polymerase.
void repressedOperon() {
    firstStrand();
    saved.W = getBlock({50, 91}, {150, 109});
    putBlock({150, 91}, saved.W);
    saved.V = getBlock({62, 91}, {162, 109});
    for (int x : kDnaTiles) {  // the second strand five pixels behind the first
        putBlock({x, 91}, saved.W);
        putBlock({x + 5, 91}, saved.W, PutMode::Or);
    }
    printAt(2, 5, "DNA");
    wait(100);
    printLine(kGeneNames);

    openGene(76, Clear::FromTips);
    drawLine({77, 91}, {76, 100}, kStrandColour);
    drawLine({176, 91}, {178, 109}, kStrandColour);
    color(kTextColour);
    drawBox({304, 140}, {608, 254}, kTextColour);
    printLines(kRepressed);

    // The regulator gene's mRNA forms on the upper strand, then lies free below the DNA.
    strand(81, 80, 1, 100, kRnaColour);
    wait(100);
    strand(81, 80, 1, 100, Colour::Black);
    putBlock({76, 70}, saved.W, PutMode::Or);
    strand(81, 180, 1, 100, kRnaColour);
    printAt(2, 10, "mRNA");
    printAt(15, 8, "↓");

    // The repressor, with the slot that lactose fits.
    drawLine({130, 230}, {122, 248}, kRepressorColour);
    drawLine({130, 230}, {138, 248}, kRepressorColour);
    drawCircle({130, 255}, 20, kRepressorColour, {.aspect = 0.5});
    paint({130, 240}, kRepressorColour, kRepressorColour);
    paint({130, 255}, kRepressorColour, kRepressorColour);
    GLACTOSE(115, 254, Colour::Black, Colour::Black);
    saved.P = getBlock({109, 230}, {151, 266});
    printAt(1, 13, "タンパク質");
    printAt(15, 11, "↓");
    printAt(15, 15, "抑制タンパク質");
    wait(100);

    // A repressor glides to below the operator and climbs to it; another stays where it was made.
    for (int i = 0; i <= 86; ++i) {
        putBlock({109 + i, 230}, saved.P);
        wait(kGlideTicks);
    }
    putBlock({109, 230}, saved.P);
    constexpr int TX = 195;
    for (int TY = 230; TY > 110; --TY) {
        wait(1);
        putBlock({TX, TY}, saved.P);
    }
    putBlock({TX, 111}, saved.P, PutMode::Xor);
    saved.OP = getBlock({TX, 91}, {TX + 43, 110});
    putBlock({TX, 96}, saved.P, PutMode::Or);

    fillCircle({190, 83}, 5, kPolymeraseColour);
    saved.PRM = getBlock({185, 78}, {195, 88});
    printAt(polymeraseNameColumn(kWaitingNameEnd), 3, kPolymeraseName, kPolymeraseLabel);
    NEXTSTEP(kNextStep);
}

// Lactose arrives, binds the repressor, changes its shape, and the repressor lets go of the operator.
void induction() {
    for (Sample at : kLactoseAt) GLACTOSE(at.x, at.y, kGlucose, kGalactose);
    printAt(34, 16, "乳糖");
    drawBox({304, 140}, {608, 254}, Colour::Cyan);
    frameText(kInduced);
    wait(100);

    GLACTOSE(220, 150, Colour::Black, Colour::Black);
    GLACTOSE(210, 132, kGlucose, kGalactose);
    wait(100);
    GLACTOSE(210, 132, Colour::Black, Colour::Black);
    GLACTOSE(201, 118, kGlucose, kGalactose);
    wait(100);

    // The repressor's head goes. It lay over the DNA strands, which come back as they were.
    drawLine({215, 94}, {209, 111}, Colour::Black);
    drawLine({215, 94}, {223, 111}, Colour::Black);
    drawLine({209, 111}, {223, 111}, Colour::Black);
    paint({215, 104}, Colour::Black, Colour::Black);
    putBlock({195, 91}, saved.OP);
    saved.Q = getBlock({195, 111}, {238, 132});
    wait(100);
    constexpr int PX = 195;
    for (int PY = 111; PY < 140; ++PY) {
        putBlock({PX, PY}, saved.Q);
        wait(kGlideTicks);
    }
    NEXTSTEP(kNextStep);
}

// The polymerase transcribes the structural genes; the enzyme made from them splits lactose.
void transcription() {
    color(kTextColour);
    drawBox({304, 140}, {608, 254}, Colour::Black);
    frameText({});
    for (int k = 2; k <= 4; ++k) openGene(51 + 100 * k);
    drawLine({252, 91}, {251, 100}, kStrandColour);
    drawLine({551, 91}, {553, 109}, kStrandColour);
    wait(100);

    // The polymerase rides above the upper strand with the mRNA growing behind it. Each step takes it away
    // from where the step before left it, except the first, which has nothing to take away.
    fillCircle({190, 83}, 5, Colour::Black);
    auto [X2, Y2] = sample(55, 80, 200);
    for (int i = 200; i <= 500; ++i) {
        wait(1);
        const auto [X1, Y1] = sample(55, 80, i);
        if (i > 200) putBlock({X2 - 5, 59}, saved.PRM, PutMode::Xor);
        putBlock({X1 - 5, 59}, saved.PRM);
        drawLine({X1, Y1}, {X2, Y2}, kRnaColour);
        X2 = X1;
        Y2 = Y1;
    }
    wait(100);
    fillCircle({190, 83}, 5, Colour::Black);
    printAt(polymeraseNameColumn(kWaitingNameEnd), 3,
            std::string(static_cast<std::size_t>(displayWidth(tr(kPolymeraseName))), ' '));
    printAt(polymeraseNameColumn(kDoneNameEnd), 2, kPolymeraseName, kPolymeraseLabel);
    color(kTextColour);

    // The mRNA comes off the DNA.
    strand(55, 80, 200, 500, Colour::Black);
    for (int k = 2; k <= 4; ++k) putBlock({51 + 100 * k, 70}, saved.W, PutMode::Or);
    strand(55, 180, 200, 500, kRnaColour);
    printAt(49, 8, "↓");
    wait(100);

    // The enzyme, with its lactose slot.
    constexpr int XC = 400, YC = 260;
    drawCircle({XC, YC}, 20, kEnzymeColour, {.aspect = 1, .start = 0.5, .end = 1.0});
    drawLine({XC + 19, YC - 1}, {XC - 21, YC - 1}, kEnzymeColour);
    paint({XC, YC - 5}, kEnzymeColour, kEnzymeColour);
    GLACTOSE(385, 250, Colour::Black, Colour::Black);
    printAt(49, 12, "↓");
    saved.S = getBlock({378, 239}, {422, 261});
    printAt(35, 13, "乳糖分解酵素");
    wait(100);

    // A copy of the enzyme goes to the lactose at the right and splits it.
    for (int i = 0; i <= 99; ++i) {
        putBlock({422 + i, 239}, saved.S);
        wait(kGlideTicks);
    }
    for (int i = 0; i <= 21; ++i) {
        putBlock({522, 239 + i}, saved.S);
        wait(1);
    }
    putBlock({522, 260}, saved.S, PutMode::Xor);
    putBlock({522, 271}, saved.S, PutMode::Or);
    wait(100);
    GLACTOSE(529, 280, Colour::Black, Colour::Black);
    GLACTOSE(499, 303, Colour::Black, kGlucose);
    GLACTOSE(559, 303, kGalactose, Colour::Black);
    printAt(59, 18, "ブドウ糖　ｶﾞﾗｸﾄｰｽ");

    // Then to the lactose below the first enzyme.
    for (int i = 0; i <= 129; ++i) {
        putBlock({522 - i, 272}, saved.S);
        wait(1);
    }
    fillBox({394, 272}, {435, 293}, Colour::Black);
    putBlock({394, 285}, saved.S, PutMode::Or);
    wait(100);
    GLACTOSE(400, 294, Colour::Black, Colour::Black);
    GLACTOSE(370, 314, Colour::Black, kGlucose);
    GLACTOSE(430, 314, kGalactose, Colour::Black);
}

enum class Choice { Again, End };

Choice finalPrompt() {
    printAt(64, 22, "ESCｷｰで終了", kEmphasisColour);
    color(Colour::Black);
    fillBox({10, 393}, {210, 412}, Colour::White);
    locate(2, 22);
    print(" Enter キーでもう一度    ", LineEnd::Stay);
    const std::string ANS = waitForKey({key::kEnter, key::kEsc});
    beep();
    return ANS == key::kEnter ? Choice::Again : Choice::End;
}

void lesson() {
    setCaption(kCaption);
    for (;;) {
        cls();
        color(kTextColour);
        TITLE();
        repressedOperon();
        induction();
        transcription();
        if (finalPrompt() == Choice::End) {
            color(kTextColour);
            cls();
            endProgram();
        }
    }
}

}  // namespace

int main(int argc, char** argv) { return programMain(argc, argv, lesson); }
