// Conduction of an excitation along a nerve fibre. The learner places electrodes A and B outside or inside
// the fibre; a zone of excitation, where the charges across the membrane are reversed, then runs along the
// fibre over and over, and a recorder shows the potential of A against B with its needle and on a graph.
// The run is automatic at an adjustable speed, or step by step with the electrodes' potentials explained.
#include <algorithm>
#include <string>
#include <string_view>

#include "orris/figures.h"
#include "orris/frame.h"
#include "orris/page_text.h"

using namespace orris;
using namespace orris::toolkit;

namespace {

constexpr std::string_view kCaption = "《神経細胞における興奮の伝導》IMPULSE Ver1.2";

constexpr Colour kOutsideCharge = Colour::Cyan, kInsideCharge = Colour::Yellow;
constexpr Colour kMembrane = Colour::Magenta, kElectrode = Colour::LightBlue;
constexpr Colour kZone = Colour::LightGrey, kAxis = Colour::Yellow, kTrace = Colour::LightGrey;

// ---------------------------------------------------------------- state

// The arrangement 1–4 from the two answers (1 outside, 2 inside): 2·(a − 1) + b.
int PTN;
// The zone of excitation's text column, 6 to 76 in steps of 2; the fibre's upper membrane is on row Y0.
int X;
constexpr int X0 = 6, kLastX = 76, Y0 = 8;
// The recorded deflection in graph pixels below the zero line: positive when A is negative to B (needle
// left, trace below zero), negative when A is positive (needle right, trace above), 0 for no difference; E0
// the one before.
int E, E0;
// Ticks between steps in automatic mode, and its limits.
int W;
constexpr int kStartWait = 40, kLongestWait = 200;
enum class Mode { Automatic, StepByStep };
Mode D;

// The electrodes' columns (x = 8 × column).
constexpr int kColumnA = 26, kColumnB = 54;

// ---------------------------------------------------------------- tables

// One unit of deflection on the graph, in pixels.
constexpr int kUnit = 50;

// The membrane potential (inside against outside) of a resting and of an excited spot of the fibre, in mV.
// With one electrode inside, the recorder shows the membrane potential under it, scaled so that the resting
// potential is one unit; the change outside the membrane under the other electrode is too small to show.
constexpr int kRestingMillivolts = -70, kPeakMillivolts = 30;
constexpr int kPeak = kUnit * kPeakMillivolts / -kRestingMillivolts;  // 21 px

// What the recorder shows, by arrangement, in pixels below the zero line: with the zone just reaching A,
// just reaching B, and elsewhere.
struct Deflection {
    int atA, atB, elsewhere;
};
constexpr Deflection kDeflections[] = {
    //   A       B   elsewhere
    { kUnit, -kUnit,      0},  // both outside: the excited spot is negative outside, first under A, then under B
    {-kUnit,  kPeak, -kUnit},  // A outside, B inside: A rests positive to B's inside; B's inside turns positive
    {-kPeak,  kUnit,  kUnit},  // A inside, B outside: A's inside rests negative and turns positive
    {-kUnit,  kUnit,      0},  // both inside: the excited spot is positive inside
};

// The explanation in step-by-step mode: the sign at A, at B, so A's potential, and what happens (row 22).
// With one electrode inside, the outside electrode is the reference (０) and the inside one shows the
// membrane potential.
constexpr std::string_view kPassing = "興奮の通過によって、電位はもとの状態にすぐに戻ります。";
constexpr std::string_view kResting = "外側を基準（０）とすると、内側の電位は約－７０ｍＶ（静止電位）です。";
constexpr std::string_view kReversed = "内側の電位が一時的に逆転して約＋３０ｍＶになり、すぐにもとに戻ります。";
constexpr std::string_view kOutsideOnly = "外側の電位の変化はわずかで、記録はほとんど変わりません。";
struct Signs {
    std::string_view a, b, potential, note;
};
struct Explanation {
    Signs usual, zoneOnA, zoneOnB;
};
constexpr Explanation kExplanations[] = {
    {{"＋", "＋", "０", ""},       {"－", "＋", "－", kPassing},     {"＋", "－", "＋", kPassing}},
    {{"０", "－", "＋", kResting}, {"０", "－", "＋", kOutsideOnly}, {"０", "＋", "－", kReversed}},
    {{"－", "０", "－", kResting}, {"＋", "０", "＋", kReversed},    {"－", "０", "－", kOutsideOnly}},
    {{"－", "－", "０", ""},       {"＋", "－", "＋", kPassing},     {"－", "＋", "－", kPassing}},
};

constexpr TextLine kRecorderNote[] = {
    {59, 1, "記録計は、電極Ｂから", kAxis},
    {59, 2, "見た電極Ａの電位を", kAxis},
    {59, 3, "記録する。電流が", kAxis},
    {59, 4, "ＡからＢへ流れるとき", kAxis},
    {59, 5, "＋を記録する。", kAxis},
};

constexpr TextLine kElectrodeQuestion[] = {
    {10, 16, "●興奮の伝導にともなう電位の変化を考えましょう。"},
    {10, 18, "◎電極の位置の設定をして下さい。"},
    {10, 19, "　　　・電極Ａの位置をどこにおきますか。（外側･･１　内側･･２）"},
};
constexpr TextLine kQuestionB = {10, 20, "　　　・電極Ｂの位置をどこにおきますか。（外側･･１　内側･･２）"};
constexpr TextLine kStartPrompt[] = {
    {7, 21, "●興奮の伝導によって、電位がどのように変化するか考えて下さい。"},
    {2, 23, "リターンキーを押すと開始します。"},
};

std::string repeated(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

void blank(int column, int row, int width) { printAt(column, row, std::string(static_cast<std::size_t>(width), ' ')); }

// ---------------------------------------------------------------- figures

// The charges across the membrane at one column: the resting ones, or reversed in the zone.
void charges(int column, Colour outside, Colour inside, std::string_view out, std::string_view in) {
    printAt(column, Y0 - 1, out, outside);
    printAt(column, Y0 + 3, out, outside);
    printAt(column, Y0, in, inside);
    printAt(column, Y0 + 2, in, inside);
}

void fibre() {
    charges(5, kOutsideCharge, kInsideCharge, repeated("＋", 35), repeated("－", 35));
    drawLine({24, 144}, {600, 144}, kMembrane);
    drawLine({24, 196}, {600, 196}, kMembrane);
}

// A glass microelectrode through the membrane at text column col.
void GARASU(int col) {
    const int g = 8 * col;
    drawLine({g - 4, 125}, {g - 3, 149}, kElectrode);
    drawLine({g + 3, 125}, {g + 2, 149}, kElectrode);
    drawLine({g - 2, 144}, {g + 1, 144}, Colour::Black);
    drawLine({g, 125}, {g, 148}, Colour::White);
}

// A flat plate on the fibre's surface at text column col.
void plate(int col) { fillBox({8 * col - 7, 123}, {8 * col + 7, 126}, kElectrode); }

// The zone covers a glass electrode at these steps; it is drawn again over the zone.
void glassOverZone() {
    if (X == kColumnA + 2 && PTN > 2) GARASU(kColumnA);
    if (X == kColumnB + 2 && PTN % 2 == 0) GARASU(kColumnB);
}

void GRAPH() {
    fillBox({10, 230}, {638, 383}, Colour::Black);
    drawLine({40, 310}, {600, 310}, kAxis);
    drawLine({40, 255}, {40, 365}, kAxis);
    printAt(3, 14, "＋", kAxis);
    printAt(3, 17, " 0", kAxis);
    printAt(3, 20, "－", kAxis);
}

int level(int e) { return 310 + e; }

// The trace's return from a spike back towards the level before it.
void returnCurve(int x) {
    const Arc arc = E - E0 >= 0 ? Arc{1, 0.498, 0.545} : Arc{1, 0.451, 0.498};
    drawCircle({x + 176, level(E)}, 180, kTrace, arc);
}

// One segment of the graph under column col: flat, or an action potential under an electrode.
void GRPHDRW(int col) {
    const int x = 8 * col;
    if ((col != kColumnA && col != kColumnB) || E == E0) {
        // Away from the electrodes, or excitation under the outside one of an inside–outside pair.
        drawLine({x - 8, level(E)}, {x + 8, level(E)}, kTrace);
    } else if (PTN == 1 || PTN == 4) {
        // Both electrodes on one side: a spike away from zero and back.
        const int e = E / kUnit;
        drawLine({x - 8, level(E0)}, {x - 7, level(E)}, kTrace);
        drawLine({x - 6, 310 + 56 * e}, {x - 7, level(E)}, kTrace);
        drawLine({x - 6, 310 + 56 * e}, {x - 4, level(E)}, kTrace);
        returnCurve(x);
        drawLine({x + 5, level(E0) - 2 * e}, {x + 8, level(E0)}, kTrace);
    } else {
        // The inside electrode under the excitation: one action potential, from the resting level across
        // zero to the peak and back.
        drawLine({x - 8, level(E0)}, {x - 6, level(E)}, kTrace);
        drawLine({x - 6, level(E)}, {x - 5, level(E)}, kTrace);
        drawLine({x - 5, level(E)}, {x + 4, level(E0)}, kTrace);
        drawLine({x + 4, level(E0)}, {x + 8, level(E0)}, kTrace);
    }
    E0 = E;
}

// The recorder's needle for the zone at column col; sets E.
void HARI(int col) {
    fillBox({300, 50}, {340, 90}, Colour::Black);
    const Deflection& d = kDeflections[PTN - 1];
    E = d.elsewhere;
    if (col == kColumnA || col == kColumnB) {
        E = col == kColumnA ? d.atA : d.atB;
        beep();
    }
    // Tilted by 15 px for one unit, less for a smaller deflection.
    const int tilt = 15 * E / kUnit, head = 8 * E / kUnit;
    if (E == 0) {
        drawLine({320, 50}, {320, 90});
        drawLine({320, 50}, {315, 57});
        drawLine({320, 50}, {325, 57});
    } else {
        drawLine({320 - tilt, 55}, {320 + tilt, 85});
        drawLine({320 - tilt, 55}, {320 - tilt, 62});
        drawLine({320 - tilt, 55}, {320 - head, 55});
    }
}

// The explanation of the step with the zone at column col.
void MSG(int col) {
    const Explanation& e = kExplanations[PTN - 1];
    const Signs& s = col == kColumnA + 2 ? e.zoneOnA : col == kColumnB + 2 ? e.zoneOnB : e.usual;
    printAt(5, 21, withValues(tr("電極Ａは %1  電極Ｂは %2  -->  電極Ａの電位は %3"),
                              {tr(s.a), tr(s.b), tr(s.potential)}));
    blank(5, 22, 75);
    printAt(5, 22, s.note, kInsideCharge);
    color(Colour::LightGrey);
}

// ---------------------------------------------------------------- recorder and electrodes

// "1" (outside) or "2" (inside); every other key is dropped.
int answer() { return waitForKey({"1", "2"}) == "1" ? 1 : 2; }

// Where the electrode stands, on row 5 beside its wire: in Japanese from labelColumn (B's label has always stood
// across its wire), in English ending just left of the wire, since the words are longer.
void placeElectrode(int col, int labelColumn, int where) {
    if (where == 1) plate(col);
    else GARASU(col);
    const std::string_view label = where == 1 ? "外側" : "内側";
    const int column = language() == Language::English ? col - displayWidth(tr(label)) : labelColumn;
    printAt(column, 5, label, kInsideCharge);
}

void DENKYOKU() {
    constexpr std::string_view kRecorder = "記録計";
    if (language() == Language::Japanese) {
        printAt(31, 2, kRecorder);
        printAt(23, 3, "電極Ａ　　          　　　　電極Ｂ");
    } else {
        // Longer names stand clear of the wires: the recorder's over its dial, the electrodes' above theirs.
        printAt(40 - displayWidth(tr(kRecorder)) / 2, 1, kRecorder);
        printAt(26 - displayWidth(tr("電極Ａ")), 2, "電極Ａ");
        printAt(44, 2, "電極Ｂ");
    }
    printLines(kRecorderNote);
    drawBox({469, 16}, {633, 113}, kAxis);
    drawBox({467, 14}, {635, 115}, kAxis);
    drawCircle({320, 70}, 30);
    drawLine({208, 70}, {290, 70});
    drawLine({432, 70}, {350, 70});
    drawLine({208, 70}, {208, 125});
    drawLine({432, 70}, {432, 125});
    printAt(4, 5, "興奮の伝導の方向");
    printAt(4, 6, "→→");

    printLines(kElectrodeQuestion);
    const int a = answer();
    PTN = 2 * (a - 1);
    placeElectrode(kColumnA, 22, a);
    printLine(kQuestionB);
    const int b = answer();
    PTN += b;
    placeElectrode(kColumnB, 52, b);

    for (int row = 16; row <= 20; ++row) blank(10, row, 66);  // all of the question, over the graph
    GRAPH();
    printLines(kStartPrompt);
    waitForKey({key::kEnter});
    blank(10, 23, 30);
    blank(7, 21, 68);
}

// ---------------------------------------------------------------- the run

void stepByStepLegend() {
    printAt(0, 23, "現在は手動モードです。", Colour::LightYellow);
    color(Colour::LightGrey);
    print("モード変更:ﾘﾀｰﾝｷｰ  次のｽﾃｯﾌﾟ:ｽﾍﾟｰｽｷｰ", LineEnd::Stay);
    print(std::string(21, ' '), LineEnd::Stay);
}

void automaticLegend() {
    printAt(0, 23, "現在は自動モードです。", Colour::White);
    color(Colour::LightGrey);
    print("モード変更:ﾘﾀｰﾝｷｰ  速さ調節↑↓", LineEnd::Stay);
    print("      再開始:TAB  終了:ESC", LineEnd::Stay);
}

void switchMode() { D = D == Mode::Automatic ? Mode::StepByStep : Mode::Automatic; }

enum class Next { Step, StartAgain };

// One step with the zone at column X.
Next runStep() {
    const int g = 8 * (X - 1);
    fillBox({g - 16, 126}, {g, 216}, kZone);
    glassOverZone();
    charges(X - 3, Colour::Black, Colour::Black, "－", "＋");

    std::string k = inkey();
    if (k == key::kTab) return Next::StartAgain;
    if (k == key::kEsc) {
        color(Colour::LightGrey);
        cls();
        endProgram();
    }
    // Slower by a fifth, and always by a tick at least, so that the shortest wait can be left again.
    if (k == key::kDown && W < kLongestWait) W = std::max(CINT(W + 0.2 * W), W + 1);
    if (k == key::kUp && W > 0) W = CINT(W - 0.2 * W);
    if (k == key::kEnter) switchMode();

    if (D == Mode::StepByStep) {
        stepByStepLegend();
        MSG(X);
        k = waitForKey({key::kSpace, key::kEnter});
    }
    if (k == key::kEnter) switchMode();
    if (D == Mode::StepByStep) {
        stepByStepLegend();
        MSG(X);
    } else {
        color(Colour::LightGrey);
        blank(5, 21, 50);
        blank(0, 22, 80);  // whole: an explanation left behind would end past column 50
        automaticLegend();
        wait(W);
    }

    fillBox({g - 16, 126}, {g, 216}, Colour::Black);
    drawLine({g - 16, 144}, {g, 144}, kMembrane);
    drawLine({g - 16, 196}, {g, 196}, kMembrane);
    charges(X - 3, kOutsideCharge, kInsideCharge, "＋", "－");
    color(Colour::LightGrey);
    glassOverZone();

    HARI(X);
    GRPHDRW(X);
    X += 2;
    if (X > kLastX) {
        X = X0;
        GRAPH();
    }
    return Next::Step;
}

void impulse() {
    for (;;) {
        cls();
        setCaption(kCaption);
        fibre();
        color(Colour::LightGrey);
        X = X0;
        W = kStartWait;
        D = Mode::Automatic;
        E = E0 = 0;
        DENKYOKU();
        while (runStep() == Next::Step) {
        }
    }
}

}  // namespace

int main(int argc, char** argv) { return programMain(argc, argv, impulse); }
