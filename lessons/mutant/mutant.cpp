// Point mutations: a random gene with its mRNA and protein; the learner substitutes, deletes or inserts one
// base and sees the mutated gene, mRNA and protein under the unmutated ones, every change in its own colour.
#include <string>

#include "gene.h"
#include "orris/frame.h"
#include "orris/genetic_code.h"
#include "orris/page_text.h"

using namespace orris;
using namespace orris::toolkit;
using namespace orris::mutant;

namespace {

constexpr std::string_view kCaption = " 遺伝子突然変異　　   ＭＵＴＡＮＴ";

constexpr Colour kLabel = kEmphasisColour, kChanged = Colour::Green, kFrame = Colour::Magenta;
constexpr Colour kCursor = Colour::Cyan, kProtein = Colour::LightMagenta;

constexpr int kShown = 15;
// Cursor places: odd ones are bases 1–15, even ones the gaps between them.
constexpr int kFirstPlace = 1, kLastPlace = 2 * kShown - 1;

// What may stand at a place: one of the four bases, or nothing.
constexpr std::string_view B[5] = {"Ａ", "Ｇ", "Ｔ", "Ｃ", "  "};
constexpr int kNoBase = 4;

constexpr TextLine kLabels[] = {
    {2,  2, "遺伝子ＤＮＡ", kLabel},
    {2,  7, "ｍＲＮＡ", kLabel},
    {2, 12, "タンパク質", kLabel},
    {8,  4, "変異後"},
    {8,  9, "変異後"},
    {8, 15, "変異後"},
};

constexpr TextLine kChoosePlace[] = {
    {4, 18, "突然変異の場所を決めてください。（←→キーで移動、リターンキーで決定）"},
    {4, 20, "塩基の置換・挿入・欠失によって、アミノ酸配列がどのように変化しますか。"},
};

constexpr TextLine kChooseBase = {4, 18, "↓キーで塩基を変えて下さい。空欄は削除（欠失） ﾘﾀｰﾝｷｰ で決定         "};

constexpr TextLine kAgain = {1, 22, "もう一度:Enterｷｰ　　　終了:ＥＳＣｷｰ", kLabel};

const std::string kMessageTail(29, ' ');

Gene DNA, DNA0;

// Bases 1–15 of a strand on row LX − 2 in letters by digit; a base that differs from the unmutated gene's in
// the changed colour.
void showStrand(int LX, Colour CL, StrandSet set) {
    for (int i = 1; i <= kShown; ++i)
        printAt(14 + 4 * i, LX - 2, DNA.letter(i, set), DNA.base(i) == DNA0.base(i) ? CL : kChanged);
}

void DNADISP1(int LX, Colour CL) { showStrand(LX, CL, kGeneStrand); }
void RNADISP(int LX, Colour CL) { showStrand(LX, CL, kMessengerRna); }

// The protein of codons 1–5 on row LX − 2: each amino acid in a box under its codon, joined to the one before;
// a stop codon ends it with an unjoined box.
void AMINODISP(int LX, Colour CL) {
    const int r = LX - 2;
    int PXP = 19;
    for (int i = 1; i <= 13; i += 3) {
        const std::string_view P = CD[DNA.codonAt(i)];
        const std::string_view before = CD[DNA0.codonAt(i)];
        const int PL = displayWidth(tr(P));  // the name as printed
        const int column = nameColumn(i, PL);
        printAt(column, r, P, P == before ? CL : kChanged);
        drawBox({8 * column - 3, 18 * r}, {8 * (column + PL), 18 * r + 18}, kProtein);
        if (P == kStop) return;
        drawLine({8 * (PXP - 1), 18 * r + 10}, {8 * column - 3, 18 * r + 10}, kProtein);
        PXP = column + 1 + PL;
    }
    drawLine({8 * (PXP - 1), 18 * r + 10}, {610, 18 * r + 10}, kProtein);
}

void drawFrame() {
    drawLine({0, 110}, {639, 110}, kFrame, 2);
    drawLine({0, 190}, {639, 190}, kFrame, 2);
    drawLine({0, 300}, {639, 300});
}

// The cursor's corners around place I on the mutated gene's row.
Pt cursorFrom(int I) { return {8 * (2 * I + 16) - 1, 70}; }
Pt cursorTo(int I) { return {8 * (2 * I + 16) + 15, 90}; }
void cursorBox(int I, Colour c) { drawBox(cursorFrom(I), cursorTo(I), c); }

// ← and → move the cursor between the bases and the gaps; Enter takes the place. Other keys do nothing.
int choosePlace() {
    int I = kFirstPlace;
    cursorBox(I, kCursor);
    for (;;) {
        const std::string k = inkey();
        if (k == key::kEnter) return I;
        const int step = k == key::kRight && I < kLastPlace ? 1 : k == key::kLeft && I > kFirstPlace ? -1 : 0;
        if (step == 0) continue;
        cursorBox(I, Colour::Black);
        I += step;
        cursorBox(I, kCursor);
    }
}

// ↓ offers the next choice for place I (the four bases and the blank, in turn); Enter takes it.
int chooseBase(int I) {
    printLine(kChooseBase);
    fillBox(cursorFrom(I), cursorTo(I), kCursor);
    int choice = I % 2 == 1 ? DNA.base((I + 1) / 2) : 3;
    for (;;) {
        printAt(2 * I + 16, 4, B[choice], Colour::Black);
        if (waitForKey({key::kDown, key::kEnter}) == key::kEnter) return choice;
        choice = (choice + 1) % 5;
    }
}

// `pattern` holds %1 where the base's number goes: English puts the number elsewhere in the sentence.
void report(int k, std::string_view pattern) {
    printAt(4, 18, withValues(tr(pattern), {numberText(k)}) + kMessageTail, kLabel);
}

// The mutation at place I with the chosen base (or none).
void mutate(int I, int choice) {
    if (I % 2 == 1) {
        const int k = (I + 1) / 2;
        if (choice != kNoBase) {
            DNA.replace(k, choice);
            report(k, "%1番目の塩基の置換が起きました。");
        } else {
            // The reserve moves up and an A comes in at the far end.
            DNA.erase(k, 0);
            report(k, "%1番目の塩基の欠失が起きました。");
        }
    } else if (choice != kNoBase) {
        const int k = I / 2;
        DNA.insertAfter(k, choice);
        report(k, "%1番目の次に塩基が挿入されました。");
    }
}

void exercise() {
    drawFrame();
    DNA = ATCG();
    printLines(kLabels);
    DNA0 = DNA;
    DNADISP1(4, kLabel);
    RNADISP(9, kLabel);
    AMINODISP(14, kLabel);
    DNADISP1(6, kTextColour);
    printLines(kChoosePlace);
    const int I = choosePlace();
    const int choice = chooseBase(I);
    // The cursor goes before the results: the changed base shows in its own colour on black, where the
    // cursor's colour would all but hide it, and a base chosen for a gap is not left standing in the gap.
    fillBox(cursorFrom(I), cursorTo(I), Colour::Black);
    printAt(2 * I + 16, 4, B[kNoBase]);
    mutate(I, choice);
    DNADISP1(6, kTextColour);
    RNADISP(11, kTextColour);
    AMINODISP(17, kTextColour);
}

}  // namespace

int main(int argc, char** argv) {
    return programMain(argc, argv, [] {
        setCaption(kCaption);
        cls();
        randomize(timer());  // once: each gene after this is a fresh draw
        for (;;) {
            exercise();
            printLine(kAgain);
            againOrEnd();
        }
    });
}
