// How a phage multiplies in E. coli, as one continuous animation: attachment, the core pushed out, the DNA
// injected, the host's DNA broken down, the phage DNA copied, new coats, lysis and release.
#include <cmath>
#include <span>
#include <string>

#include "orris/figures.h"
#include "orris/frame.h"
#include "orris/page_text.h"
#include "orris/phage.h"

using namespace orris;
using namespace orris::toolkit;
using namespace orris::toolkit::phage;

namespace {

constexpr std::string_view kCaption = " バクテリオファージの増殖　 VIRION";
constexpr std::string_view kHersheyChase = "BLENDER";  // the lesson key 2 of the end prompt starts

constexpr Colour kText = kTextColour, kLabel = kEmphasisColour, kNone = Colour::Black;
constexpr int kSize = 5;  // of the phages in the animation

// ---------------------------------------------------------------- start

// Short lines: the start prompt blanks them 54 columns wide, and the phage stands to their right.
constexpr TextLine kIntro[] = {
    {0,      2,  "　バクテリオファージ（ファージ）は、細菌に感染する"},
    {0,      4,  "ウイルスである。からだは{タンパク質}と", kText, kProteinWord},
    {kAfter, 4,  "{ＤＮＡ}からできて", kText, kDnaWord},
    {0,      6,  "いて、外側の殻は{タンパク質}でできている。殻の中には、", kText, kProteinWord},
    {0,      8,  "遺伝子の本体である{ＤＮＡ}が入っている。", kText, kDnaWord},
    {0,      10, "　ファージが大腸菌の中でどう増えるかを見てみよう。"},
};
constexpr int kIntroWidth = 54;

constexpr Pt kStartBox[] = {{10, 394}, {245, 414}};

// The large phage and what it is made of; Enter starts the animation, ESC ends the lesson at once.
void START() {
    cls();
    color(kText);
    PHAGE1(500, 50, 20, kCoat, kDna, Core::In);
    printLines(kIntro);
    color(Colour::Black);
    fillBox(kStartBox[0], kStartBox[1], Colour::White);
    locate(2, 22);
    print(" ﾘﾀｰﾝキー(Enter)で開始します", LineEnd::Stay);
    if (waitForKey({key::kEnter, key::kEsc}) == key::kEsc) endProgram();
    fillBox(kStartBox[0], kStartBox[1], Colour::Black);
    beep();
    const std::string blanks(kIntroWidth, ' ');
    for (int row = 2; row <= 10; ++row) {
        locate(0, row);
        print(blanks, LineEnd::Stay);
    }
    PHAGE1(500, 50, 20, kNone, kNone, Core::In);
}

// ---------------------------------------------------------------- the animation

// What the animation says at each stage: one line under the figures, held 100 ticks once shown.
struct Narration {
    int column, row;
    std::string_view text;
};
constexpr Narration kAttaches{19, 12, "ファージが大腸菌にくっつきます"};
constexpr Narration kCoreOut{39, 11, "ファージのコアが出ます"};
constexpr Narration kDnaEnters{44, 11, "ファージのＤＮＡが大腸菌に入ります"};
constexpr Narration kHostDnaBroken{49, 18, "大腸菌のＤＮＡが分解されます"};
constexpr Narration kDnaCopied{34, 18, "大腸菌がファージのＤＮＡを作ります"};
constexpr Narration kCoatsMade{19, 18, "大腸菌がファージの殻を作ります"};
constexpr Narration kReleased{6, 19, "大腸菌が死滅してファージが放出されます"};

enum class Sound { Quiet, Beep };

// Not the runtime's message box: a line of the animation's own narration.
void narrate(const Narration& n, Sound sound) {
    if (sound == Sound::Beep) beep();
    locate(n.column, n.row);
    color(kText);
    print(n.text);
    wait(100);
}

// Blanks exactly the columns the narration took, in the language it was shown in.
void eraseNarration(const Narration& n, Sound sound) {
    if (sound == Sound::Beep) beep();
    locate(n.column, n.row);
    color(kText);
    print(std::string(static_cast<std::size_t>(displayWidth(tr(n.text))), ' '), LineEnd::Stay);
}

// A white arrow pointing down.
void ARY(int X, int Y1, int Y2) {
    drawLine({X, Y1}, {X, Y2});
    drawLine({X - 5, Y2 - 10}, {X, Y2});
    drawLine({X + 5, Y2 - 10}, {X, Y2});
}

void drawPhage(int x, int y, Core core = Core::In) { PHAGE1(x, y, kSize, kCoat, kDna, core); }
void emptyPhage(int x, int y) { PHAGE1(x, y, kSize, kCoat, kNone, Core::Out); }
void erasePhage(int x, int y, Core core = Core::In) { PHAGE1(x, y, kSize, kNone, kNone, core); }
// A copy of the phage DNA before it has a coat: the phage drawn with its coat in black.
void dnaAlone(int x, int y, Core core) { PHAGE1(x, y, kSize, kNone, kDna, core); }

void cell(int x, int y) { ECOLI(x, y, kCell, kNucleoid); }
void cellWithoutItsDna(int x, int y) { ECOLI(x, y, kCell, kNone); }

struct Point {
    int x, y;
};

void castOfTheStory() {
    PHAGE1(70, 50, kSize, kCoat, kDna, Core::In);
    printAt(4, 1, "ﾊﾞｸﾃﾘｵﾌｧｰｼﾞ", kLabel);
    cell(50, 100);
    printAt(14, 4, "大腸菌", kLabel);
    printAt(9, 10, "大腸菌のDNA", kLabel);
    drawLine({80, 152}, {80, 176}, Colour::White, 2);
    wait(100);
}

void attachment() {
    ARROW(150, 180, 130);
    drawPhage(220, 50);
    cell(200, 100);
    narrate(kAttaches, Sound::Beep);
    erasePhage(220, 50);
    drawPhage(220, 74);
    wait(100);
    eraseNarration(kAttaches, Sound::Quiet);
}

void coreOut() {
    ARROW(305, 335, 130);
    drawPhage(370, 74);
    cell(350, 100);
    narrate(kCoreOut, Sound::Beep);
    drawPhage(370, 74, Core::Out);
    wait(100);
    eraseNarration(kCoreOut, Sound::Quiet);
}

// The DNA leaves the head and runs down the core into the cell, where it coils.
void injection() {
    ARROW(455, 485, 130);
    drawPhage(520, 74, Core::Out);
    cell(500, 100);
    narrate(kDnaEnters, Sound::Beep);
    emptyPhage(520, 74);
    for (int y : {85, 105}) {
        drawLine({525, y}, {525, y + 20}, kDna);
        wait(100);
        drawLine({525, y}, {525, y + 20}, kNone);
    }
    PHAGEDNA(525, 120, kSize, kDna);
    eraseNarration(kDnaEnters, Sound::Quiet);
}

void hostDnaBrokenDown() {
    ARY(550, 180, 210);
    wait(100);
    emptyPhage(520, 204);
    cell(500, 230);
    PHAGEDNA(525, 250, kSize, kDna);
    wait(100);
    narrate(kHostDnaBroken, Sound::Beep);
    cellWithoutItsDna(500, 230);
    eraseNarration(kHostDnaBroken, Sound::Quiet);
}

constexpr Point kCopies[] = {{360, 240}, {380, 260}, {400, 240}, {420, 260}};

void phageDnaCopied() {
    ARROW(485, 455, 260);
    wait(100);
    cellWithoutItsDna(350, 230);
    dnaAlone(kCopies[0].x, kCopies[0].y, Core::Out);
    narrate(kDnaCopied, Sound::Beep);
    wait(100);
    for (Point p : std::span(kCopies).subspan(1)) {
        beep();
        dnaAlone(p.x, p.y, Core::Out);
        wait(100);
    }
    eraseNarration(kDnaCopied, Sound::Quiet);
}

constexpr Point kNewPhages[] = {{210, 240}, {230, 260}, {250, 240}, {270, 260}};

void coatsMade() {
    ARROW(335, 305, 260);
    cellWithoutItsDna(200, 230);
    for (Point p : kNewPhages) dnaAlone(p.x, p.y, Core::In);
    wait(100);
    narrate(kCoatsMade, Sound::Beep);
    for (Point p : kNewPhages) {
        beep();
        drawPhage(p.x, p.y);
        wait(100);
    }
    eraseNarration(kCoatsMade, Sound::Beep);
}

constexpr Point kBurst[] = {{60, 240}, {80, 260}, {100, 240}, {120, 260}};

void lysis() {
    cellWithoutItsDna(50, 230);
    for (Point p : kBurst) drawPhage(p.x, p.y);
    ARROW(180, 150, 260);
    narrate(kReleased, Sound::Quiet);
    beep();
    ECOLI(50, 230, kNone, kNone);  // the cell bursts
    wait(100);
}

// Each new phage drifts out of the burst cell in small moves, without a pause; x moves by fractions.
struct Drift {
    Point start;
    int dy;
    double dx;
    int until;  // it moves on while y, after a move, has not reached this
};
constexpr Drift kDrifts[] = {
    // start      dy   dx   until
    {{60, 240},  -2, 1.0, 201},
    {{80, 260},  +2, 0.5, 291},
    {{100, 240}, -2, 2.0, 229},
    {{120, 260}, +2, 2.0, 271},
};

// Halves round up, as the runtime places points, so that a half-pixel drift moves every other step.
int pixelX(double x) { return static_cast<int>(std::floor(x + 0.5)); }

void drift(const Drift& d) {
    double X2 = d.start.x;
    int y = d.start.y;
    do {
        erasePhage(pixelX(X2), y);
        y += d.dy;
        X2 += d.dx;
        drawPhage(pixelX(X2), y);
    } while (d.dy < 0 ? y > d.until : y < d.until);
}

void release() {
    for (const Drift& d : kDrifts) {
        drift(d);
        wait(100);
    }
}

void MULTIPLICATION() {
    color(kLabel);
    castOfTheStory();
    attachment();
    coreOut();
    injection();
    hostDnaBrokenDown();
    phageDnaCopied();
    coatsMade();
    lysis();
    release();
}

// ---------------------------------------------------------------- end

enum class Choice { Again, Hershey, End };

Choice ENDCHOICE() {
    eraseNarration(kReleased, Sound::Beep);
    printAt(64, 22, "ESCｷｰで終了");
    fillBox({10, 394}, {130, 414}, Colour::White);
    printAt(2, 22, "もう一度 :１", Colour::Black);
    printAt(kAfter, 22, "　　　ﾊｰｼｰとﾁｪｲｽの実験：２ ");
    // Only the digits themselves: their kana twins are not taken here.
    for (;;) {
        const std::string k = waitForKey({"1", "2", key::kEsc}, KanaTwins::Refused);
        if (k == "2" && !lessonInstalled(kHersheyChase)) continue;
        beep();
        return k == "1" ? Choice::Again : k == "2" ? Choice::Hershey : Choice::End;
    }
}

}  // namespace

int main(int argc, char** argv) {
    return programMain(argc, argv, [] {
        setCaption(kCaption);
        for (;;) {
            START();
            MULTIPLICATION();
            switch (ENDCHOICE()) {
                case Choice::Again: break;
                case Choice::Hershey:
                    cls();
                    runProgram(kHersheyChase);
                case Choice::End:
                    color(kText);
                    cls();
                    endProgram();
            }
        }
    });
}
