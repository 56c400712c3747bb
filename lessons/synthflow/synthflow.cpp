// A gene the learner types, followed through the cell: the double strand unwinds in the nucleus while the
// mRNA is made, the mRNA leaves through the nuclear membrane, and a ribosome reads it codon by codon while
// tRNAs bring the amino acids, until a stop codon (where a release factor, not a tRNA, ends it) or the end
// of the gene.
#include <algorithm>
#include <string>

#include "orris/figures.h"
#include "orris/frame.h"
#include "orris/genetic_code.h"
#include "orris/page_text.h"

using namespace orris;
using namespace orris::toolkit;

namespace {

constexpr std::string_view kCaption = " ＤＮＡとタンパク質合成　    SYNTHFLOW";

// The two compartments are named in the membrane's colour (dark magenta text fades on a projector).
constexpr Colour kLabel = kEmphasisColour, kMembrane = Colour::LightGrey, kCompartment = kMembrane;
constexpr Colour kBackbone = Colour::LightCyan, kRnaLabel = Colour::Cyan, kSlot = Colour::LightMagenta;
constexpr Colour kTrna = Colour::Magenta, kBond = Colour::LightMagenta, kRibosome = Colour::White;
constexpr Colour kReleaseFactorColour = Colour::Cyan;

// The strands, as BOXBASE places their bases.
//                                   DN   UP   DW  strand set
constexpr StrandRow kGene         = { 8, 106, 128, kGeneStrand};
constexpr StrandRow kComplement   = { 6,  92,  68, kComplementStrand};
constexpr StrandRow kRaised       = { 4,  56,  34, kComplementStrand};  // lifted off the gene
constexpr StrandRow kNuclearRna   = { 6,  92,  68, kMessengerRna};      // in the gap the raised strand leaves
constexpr StrandRow kCytoplasmRna = {13, 218, 193, kMessengerRna};
constexpr StrandRow kAnticodons   = {15, 234, 252, kAnticodon};

// The learner types 12 bases after the start triplet TAC (mRNA AUG).
constexpr std::string_view kStart = "203";
constexpr int kBases = 15;

// The pace of the steps that once ran only as fast as the screen drew: watchable on a projector.
constexpr int kUnwindTicks = 30;  // a base pair opening and an mRNA base joining
constexpr int kSlideTicks = 10;   // the mRNA moving on by one base
constexpr int kCodonTicks = 100;  // the ribosome moving on by one codon
constexpr int kStopTicks = 200;

constexpr TextLine kCellLabels[] = {
    {1,  7, "核内", kCompartment},
    {1,  9, "細胞質", kCompartment},
    {2,  5, "ＤＮＡ", kLabel},
    {10, 4, "相補鎖　", kLabel},
    {10, 6, "遺伝子　", kLabel},
};

constexpr TextLine kTypeGene[] = {
    {2, 19, "●遺伝子ＤＮＡと、ｍＲＮＡ、タンパク質のアミノ酸の関係を見てみましょう。", kLabel},
    {2, 21, "  Ａ､Ｇ､Ｃ､Ｔのどれかのキーを押して遺伝子ＤＮＡを作ってください。"},
};

constexpr TextLine kTranscription[] = {
    {2, 19, "●ＤＮＡの２本鎖がほどけて、遺伝子に対応するｍＲＮＡが作られてゆきます。", kLabel},
    {2, 21, "ＤＮＡの塩基Ａ､Ｇ､Ｃ､Ｔは、それぞれＲＮＡの塩基Ｕ､Ｃ､Ｇ､Ａに対応します。"},
    {10, 4, "        "},
    {8,  2, "相補鎖　"},
};

constexpr std::string_view kRowBlank = "　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　";

constexpr TextLine kExport[] = {
    {2, 19, "●ｍＲＮＡは核膜孔をとおって核の外に出てゆきます。　　　　　　　　　　　", kLabel},
    {2, 11, "ｍＲＮＡ　", kLabel},
    {2, 21, kRowBlank},
};

constexpr TextLine kComplementBack[] = {
    {10, 4, "相補鎖　", kLabel},
    {8,  2, "        　"},
};

constexpr TextLine kTranslation[] = {
    {2, 15, "タンパク質の　　　", kLabel},
    {2, 16, "アミノ酸配列　　　", kLabel},
    {2, 11, "ｍＲＮＡ　", kLabel},
    {2, 19, "●ｍＲＮＡはリボソームと結合し、タンパク質が合成されてゆきます。　　　　", kLabel},
    {2, 21, "　ｍＲＮＡの３つの塩基が１つのアミノ酸に対応しています。　　　　　　　　"},
};

constexpr TextLine kStopReached[] = {
    {2, 19, "●終了の暗号になりました。ここでタンパク質合成は終わりです。            ", kLabel},
    {2, 21, kRowBlank},
};

constexpr TextLine kUnderstood[] = {
    {2, 19, "●遺伝子ＤＮＡと、ｍＲＮＡ、タンパク質のアミノ酸の関係がわかりましたか？", kLabel},
    {2, 20, kRowBlank},
    {2, 21, kRowBlank},
};

constexpr TextLine kAgain[] = {
    {3,  21, "  Enter キーを押すと開始します。", Colour::White},
    {64, 21, "ESCｷｰで終了", kLabel},
};

// The gene typed so far, one digit a base.
Gene DNA;

// Blanks from a column, never past the last one.
void blank(int column, int row, int count) {
    printAt(column, row, std::string(static_cast<std::size_t>(std::clamp(80 - column, 0, count)), ' '));
}

void buildGene() {
    printLines(kCellLabels);
    drawLine({0, 150}, {639, 150}, kMembrane, 2);
    drawLine({80, 65}, {610, 65});
    drawLine({80, 132}, {610, 132});
    printLines(kTypeGene);
    DNA = Gene(std::string(kStart));
    for (int i = 1; i <= 3; ++i) {
        BOXBASE(i, DNA.base(i), kGene);
        BOXBASE(i, DNA.base(i), kComplement);
    }
    for (int i = 4; i <= kBases; ++i) {
        drawBox({32 * i + 110, 108}, {32 * i + 128, 126}, kSlot);
        printAt(14 + 4 * i, 6, "　");
        locate(13 + 4 * i, 6);
        const int digit = readBase(OnEsc::Ignore);
        beep();
        DNA.append(digit);
        BOXBASE(i, digit, kGene);
        BOXBASE(i, digit, kComplement);
    }
    drawLine({80, 65}, {610, 65}, Colour::Black);
    drawLine({80, 132}, {610, 132}, Colour::Black);
    drawLine({110, 67}, {610, 67}, kBackbone);
    drawLine({110, 130}, {610, 130}, kBackbone);
}

// The complementary strand lifts off base by base; two bases behind the fork the mRNA grows on the gene.
void transcribe() {
    printLines(kTranscription);
    drawLine({108, 67}, {130, 33}, kBackbone);
    drawLine({109, 67}, {146, 67}, Colour::Black);
    for (int i = 1; i <= kBases + 2; ++i) {
        const int x = 32 * i;
        if (i == 3) printAt(9, 4, "ｍＲＮＡ　", kRnaLabel);
        if (i <= kBases) {
            BOXBASE(i, DNA.base(i), kRaised);
            fillBox({x + 108, 65}, {x + 130, 100}, Colour::Black);
            drawLine({x + 108, 33}, {x + 130, 33}, kBackbone);
            drawLine({x + 140, 67}, {x + 130, 67}, Colour::Black);
            if (i < 14) drawLine({x + 140, 67}, {x + 130, 33}, kBackbone);
            drawLine({x + 108, 67}, {x + 98, 33}, Colour::Black);
            drawLine({x + 108, 33}, {x + 98, 33}, kBackbone);
        }
        if (i >= 3) {
            BOXBASE(i - 2, DNA.base(i - 2), kNuclearRna);
            drawLine({x + 28, 67}, {x + 66, 67}, kBackbone);
        }
        wait(kUnwindTicks);
    }
    printLines(kExport);
}

// The mRNA slides out to the right, the strands close again, and the mRNA comes back in the cytoplasm.
void leaveNucleus() {
    for (int j = 1; j <= 16; ++j) {
        fillBox({32 * j + 75, 62}, {639, 100}, Colour::Black);
        if (j < 15) printAt(4 * j + 4, 4, "    ｍＲＮＡ", kRnaLabel);
        if (j == 15) blank(64, 4, 8);
        // Its head goes on past the edge even when nothing of it is left inside.
        for (int n = 1; n <= std::max(1, 16 - j); ++n) {
            BOXBASE(j + n, DNA.base(n), kNuclearRna);
            drawLine({32 * (j + n) + 92, 67}, {32 * (j + n) + 140, 67}, kBackbone);
        }
        wait(kSlideTicks);
    }
    fillBox({611, 62}, {639, 100}, Colour::Black);  // the last of the mRNA's backbone, past the strands' end
    printLines(kComplementBack);
    fillBox({109, 33}, {140, 67}, Colour::Black);
    drawLine({108, 67}, {140, 67}, kBackbone);
    for (int j = 16; j >= 0; --j) {
        fillBox({32 * j + 75, 179}, {639, 225}, Colour::Black);
        const int k = 17 - j;
        if (k >= 1 && k <= kBases) {
            const int x = 32 * k;
            fillBox({x + 108, 33}, {x + 130, 67}, Colour::Black);
            drawLine({x + 99, 67}, {x + 107, 33}, Colour::Black);
            drawLine({x + 75, 67}, {x + 130, 67}, kBackbone);
            drawLine({x + 85, 33}, {x + 139, 33}, Colour::Black);
            if (k < kBases) drawLine({x + 131, 67}, {x + 139, 33}, kBackbone);
            BOXBASE(k, DNA.base(k), kComplement);
        }
        for (int n = 1; n <= std::max(1, 15 - j); ++n) {
            BOXBASE(j + n, DNA.base(n), kCytoplasmRna);
            drawLine({32 * (j + n) + 75, 194}, {32 * (j + n) + 140, 194}, kBackbone);
        }
        wait(kSlideTicks);
    }
}

// The ribosome's outline about centre x: a dome over the mRNA, a rounded base under the tRNAs.
void RIBOSOME(int x, Colour c) {
    drawCircle({x, 188}, 100, c, {.aspect = 0.3, .start = 0.45, .end = 1.0});
    drawCircle({x, 188}, 100, c, {.aspect = 0.3, .start = 0, .end = 0.05});
    drawCircle({x, 235}, 100, c, {.aspect = 0.38, .start = 0, .end = 0.5});
    drawLine({x - 96, 197}, {x - 99, 235}, c);
    drawLine({x + 97, 197}, {x + 100, 235}, c);
}

void eraseRibosome(int x) { RIBOSOME(x, Colour::Black); }

// The stop codon ends synthesis: the ribosome and the last tRNAs come off, and the stop is shown, then removed.
void stopAt(int i) {
    printLines(kStopReached);
    beep();
    wait(kStopTicks);
    fillBox({32 * i - 62, 225}, {32 * i + 139, 287}, Colour::Black);
    if (i > 6) fillBox({32 * i - 105, 260}, {32 * i - 103, 288}, Colour::Black);
    releaseFactor(i - 2, 13, Colour::Black);
    eraseRibosome(32 * i + 39);
    blank(4 * i + 17, 14, 5);
    blank(4 * i + 3, 9, 6);
    wait(kStopTicks);
    blank(4 * i + 8, 16, 4);
}

// The ribosome reads one codon a step; i is the codon's last base. Returns whether a stop codon ended it.
bool translate() {
    printLines(kTranslation);
    int PXP = 18;
    for (int i = 3; i <= 24; i += 3) {
        printAt(2, 15, "タンパク質の", kLabel);
        if (i >= 6 && i <= 21) {
            fillBox({32 * i - 149, 225}, {32 * i - 62, 265}, Colour::Black);  // the tRNA of two steps before
            if (i >= 9) fillBox({32 * i - 105, 260}, {32 * i - 103, 288}, Colour::Black);
        }
        eraseRibosome(32 * (i - 3) + 39);
        RIBOSOME(32 * i + 39, kRibosome);
        // No tRNA reads a stop codon: the release factor takes its place.
        const bool stop = i <= kBases && CD[DNA.codonAt(i - 2)] == kStop;
        if (i < 19) {
            if (i > 3) blank(4 * i - 9, 9, 6);
            if (i < 18) printAt(4 * i + 3, 9, "ﾘﾎﾞｿｰﾑ", kLabel);
            blank(4 * i + 5, 14, 4);
            if (i < 15 && !stop) printAt(4 * i + 17, 14, "tRNA", kLabel);
        }
        if (i <= kBases) {
            for (int b = 0; b < 3; ++b) beep();
            const std::string_view P = CD[DNA.codonAt(i - 2)];
            const int PL = displayWidth(tr(P)) + 1;  // the name as printed
            const int k = i - 2;
            if (stop) {
                releaseFactor(k, 13, kReleaseFactorColour);
            } else {
                for (int p = i - 2; p <= i; ++p) BOXBASE(p, DNA.base(p), kAnticodons);
                fillBox({32 * i + 44, 253}, {32 * i + 130, 260}, kTrna);
                fillBox({32 * k + 151, 260}, {32 * k + 153, 288}, kTrna);
            }
            const int c = nameColumn(k, PL);
            printAt(c, 16, P);
            if (stop) {
                stopAt(i);
                return true;
            }
            drawBox({8 * c - 3, 288}, {8 * (c + PL), 307}, kTrna);
            if (i > 3) drawLine({8 * (PXP - 1), 298}, {8 * c - 3, 298}, kBond);
            PXP = c + 1 + PL;
        }
        if (i == 18) drawLine({8 * (PXP - 1), 298}, {613, 298}, kBond);  // the chain goes on past the ribosome
        wait(kCodonTicks);
    }
    return false;
}

// The closing question when the gene ran to its end, and the prompt: Enter starts again, ESC ends.
void askAgain(bool stopped) {
    printAt(2, 15, "タンパク質の　　　", kLabel);
    if (!stopped) {
        beep();
        printLines(kUnderstood);
    }
    printLines(kAgain);
    againOrEnd();
}

}  // namespace

int main(int argc, char** argv) {
    return programMain(argc, argv, [] {
        setCaption(kCaption);
        cls();
        for (;;) {
            buildGene();
            transcribe();
            leaveNucleus();
            askAgain(translate());
        }
    });
}
