// The learner types a gene base by base and sees its complementary strand and mRNA grow; after every third
// base a tRNA brings the amino acid of that codon to the protein, until a stop codon (read by no tRNA: a
// release factor ends translation there) or the fifteenth base.
#include <string>

#include "orris/figures.h"
#include "orris/frame.h"
#include "orris/genetic_code.h"
#include "orris/page_text.h"

using namespace orris;
using namespace orris::toolkit;

namespace {

constexpr std::string_view kCaption = "塩基配列とアミノ酸配列    READFRAME";

constexpr Colour kLabel = kEmphasisColour, kSlot = Colour::Magenta, kTrna = Colour::LightCyan;
constexpr Colour kAminoAcid = Colour::Magenta, kStopBox = Colour::Cyan, kBond = Colour::LightMagenta;

// The strands, as BOXBASE places their bases.
//                                 DN   UP   DW  strand set
constexpr StrandRow kGene        = { 7,  89, 110, kGeneStrand};
constexpr StrandRow kComplement  = { 5,  74,  52, kComplementStrand};
constexpr StrandRow kRna         = {10, 165, 142, kMessengerRna};
constexpr StrandRow kAnticodons  = {12, 176, 198, kAnticodon};

constexpr int kBases = 15;

constexpr TextLine kLabels[] = {
    {2,  4, "ＤＮＡ", kLabel},
    {10, 3, "相補鎖　", kLabel},
    {10, 5, "遺伝子　", kLabel},
    {2,  8, "ｍＲＮＡ　", kLabel},
    {2, 13, "タンパク質の　　　", kLabel},
    {2, 14, "アミノ酸配列　　　", kLabel},
};

constexpr TextLine kTypeGene[] = {
    {3, 18, "●遺伝子ＤＮＡと、ｍＲＮＡ、タンパク質のアミノ酸の関係を見てみましょう。", kLabel},
    {3, 20, "  Ａ､Ｇ､Ｃ､Ｔのどれかのキーを押して遺伝子ＤＮＡを作ってください。"},
};

constexpr std::string_view kRowBlank(
    "                                                                             ");  // columns 3–79

constexpr TextLine kStopReached[] = {
    {3, 18, "●終了の暗号になりました。ここでタンパク質合成は終わりです。            ", kLabel},
    {3, 20, kRowBlank},
};

constexpr TextLine kUnderstood[] = {
    {3, 18, "●遺伝子ＤＮＡと、ｍＲＮＡ、タンパク質のアミノ酸の関係がわかりましたか？", kLabel},
    {3, 20, kRowBlank},
};

constexpr TextLine kAgain[] = {
    {3,      20, "  Enter キーを押すと開始できます。", Colour::White},
    {kAfter, 20, "         ESCで終了", kLabel},
};

// The digits of the codon being typed.
Gene DNA;

// The tRNA for the codon whose last base is i, and its amino acid on the protein row; for a stop codon no
// tRNA but the release factor. Returns the amino acid, or the stop.
std::string_view readCodon(int i, int& PXP) {
    fillBox({32 * i - 56, 170}, {32 * i + 40, 234}, Colour::Black);  // the tRNA before, and its link
    printAt(4 * i - 6, 10, "          ");
    printAt(4 * i - 11, 11, "    ");
    const std::string_view P = CD[DNA.codonAt(1)];
    const int k = i - 2;
    if (P == kStop) {
        releaseFactor(k, 10, kStopBox);
    } else {
        printAt(4 * i + 1, 11, "tRNA", kLabel);
        for (int n = 0; n < 3; ++n) BOXBASE(i - 2 + n, DNA.base(n + 1), kAnticodons);
        fillBox({32 * i + 44, 200}, {32 * i + 130, 202}, kTrna);
        fillBox({32 * k + 151, 200}, {32 * k + 153, 234}, kTrna);
    }
    const int PL = displayWidth(tr(P)) + 1;  // the name as printed
    const int c = nameColumn(k, PL);
    printAt(c, 13, P);
    drawBox({8 * c - 3, 235}, {8 * (c + PL), 253}, P == kStop ? kStopBox : kAminoAcid);
    if (P != kStop) {
        drawLine({8 * (PXP - 1) + 2, 244}, {8 * c - 3, 244}, kBond);
        PXP = c + 1 + PL;
    }
    DNA.clear();
    return P;
}

// One gene typed to its end. Returns whether a stop codon ended it.
bool typeGene() {
    printLines(kLabels);
    for (int y : {49, 112, 142}) drawLine({80, y}, {610, y});
    printLines(kTypeGene);
    int PXP = 18;
    DNA.clear();
    for (int i = 1; i <= kBases; ++i) {
        drawBox({32 * i + 110, 90}, {32 * i + 127, 108}, kSlot);
        printAt(14 + 4 * i, 5, "　");
        locate(13 + 4 * i, 5);
        const int digit = readBase(OnEsc::EndProgram);
        DNA.append(digit);
        for (const StrandRow& strand : {kGene, kComplement, kRna}) BOXBASE(i, digit, strand);
        if (i % 3 == 0 && readCodon(i, PXP) == kStop) {
            printLines(kStopReached);
            beep();
            return true;
        }
    }
    return false;
}

// The closing question when the gene ran to its end, and the prompt: Enter starts again, ESC ends.
void askAgain(bool stopped) {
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
        for (;;) askAgain(typeGene());
    });
}
