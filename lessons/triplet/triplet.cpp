// The genetic code: why three bases make a codon, the poly-U experiment that read the first one, and the whole
// codon table.
#include "orris/figures.h"
#include "orris/frame.h"
#include "orris/genetic_code.h"
#include "orris/page_text.h"
#include "triplet_keys.h"

using namespace orris;
using namespace orris::toolkit;

namespace {

constexpr std::string_view kCaption = " 遺伝暗号の解明　　　  TRIPLET";
constexpr Colour kArrow = Colour::Cyan, kCellFree = Colour::LightCyan;
// The protein made: light magenta, as dark magenta text fades on a projector.
constexpr Colour kProduct = Colour::LightMagenta;

constexpr TextLine kCentralDogma[] = {
    {0, 2, "　ＤＮＡの遺伝情報はＲＮＡに写しとられ（転写）、ｍＲＮＡの情報をもとに"},
    {0, 3, "タンパク質がつくられる（翻訳）。この流れを「セントラルドグマ」という。"},
};

constexpr TextLine kScheme[] = {
    {19, 6, "ＤＮＡ　　　　　ＲＮＡ　　　　　タンパク質", kEmphasisColour},
    {19, 5, "        　転写　 　　　　翻訳"},
};

constexpr TextLine kFourBases[] = {
    {0,  9, "　ＤＮＡもＲＮＡも４種類の塩基をもつので、両者の塩基は１対１で対応できる。"},
    {0, 10, "しかし、タンパク質は２０種類のアミノ酸からできている。ＲＮＡの４種類の塩基は、"},
    {0, 11, "どのようにして２０種類のアミノ酸に対応しているのだろうか。"},
    {0, 12, "　そこで、いくつかの塩基の並びが１つのアミノ酸を指定していると考えてみよう。"},
};

// Each count of orders ends where the superscript of its power goes; the rest follows it.
constexpr TextLine kOneBase = {0, 14, "      　 １塩基によってできる配列順序の種類･･･････････ { ４}種類"};
constexpr TextLine kTwoBases[] = {
    {0,      15, "   　    ２塩基によってできる配列順序の種類･････ ４"},
    {kAfter, 15, " ＝{１６}種類"},
};
constexpr TextLine kThreeBases[] = {
    {0,      16, "       　３塩基によってできる配列順序の種類･････ ４"},
    {kAfter, 16, " ＝{６４}種類"},
};

constexpr TextLine kTripletHypothesis[] = {
    {0, 18, "　２つの塩基の並びでは１６種類で、２０種類のアミノ酸を指定するには足りない。"},
    {0, 19, "３つなら６４種類となり十分である。そこで、ＡＵＣやＣＵＧのような３つの塩基の"},
    {0, 20, "並びが１つのアミノ酸を指定するという「トリプレット仮説」が考えられた。"},
};

constexpr TextLine kDecoding[] = {
    {0, 2, "　３つの塩基で１つのアミノ酸が決まるとすると、たとえば「ＡＡＡ」はどのアミノ酸を"},
    {0, 3, "指定するのだろうか。これを明らかにすることを「遺伝暗号の解読」という。"},
    {0, 5, "　1961年、最初にこれに成功したのはニーレンバーグらである。彼らは、Ｕだけを"},
    {0, 6, "つなげた人工ｍＲＮＡを、大腸菌をすりつぶしてつくった無細胞合成系に加えた。"},
    {0, 7, "すると、フェニルアラニンだけがつながったタンパク質（ポリペプチド）ができた。"},
};

// The experiment drawn step by step, each step with a beep.
constexpr TextLine kPolyU = {0, 10, "　　ＵＵＵＵＵＵＵＵ･････", kEmphasisColour};
constexpr TextLine kSystem = {0, 9, "  　人工ｍＲＮＡ          無細胞合成系   ", kArrow};
constexpr TextLine kPolyPhe = {41, 10, "ﾌｪﾆﾙｱﾗﾆﾝ－ﾌｪﾆﾙｱﾗﾆﾝ－ﾌｪﾆﾙｱﾗﾆﾝ－･･･････", kProduct};

constexpr TextLine kMoreCodons[] = {
    {0, 13, "　このことから、ＵＵＵはフェニルアラニンを指定する暗号であることがわかった。"},
    {0, 15, "　その後、さまざまな塩基配列の人工ｍＲＮＡを使った実験が行われ、３つの塩基が"},
    {0, 16, "１つのアミノ酸を指定するという仮説が確かめられた。"},
    {0, 17, "　たとえば、ＡとＣが交互に並んだ{ＡＣＡＣＡＣＡ････}から２つのアミノ酸の繰り返し"},
    {0, 18, "からなるタンパク質ができ、３つの塩基で１つのアミノ酸が決まることが示された。"},
    {0, 20, "　  次のページに解明された遺伝暗号を示す。"},
};

constexpr TextLine kTableTitle = {5, 1, "遺伝暗号表 (mRNAの塩基に対応するアミノ酸)", kEmphasisColour};

constexpr TextLine kTableNotes[] = {
    {0, 18, "　６４種類のトリプレットのうち、６１種類がアミノ酸を、３種類が「終止」を表す。"},
    {0, 19, "「終止」にはアミノ酸が対応しないので、タンパク質の合成はそこで終わる。"},
    {0, 20, "合成はＡＵＧ（ﾒﾁｵﾆﾝ）から始まる。また、３番目の塩基が変わっても、同じアミノ酸を"},
    {0, 21, "指定することが多い。"},
};

// A power in small digits, at the top of the blank cell at the text cursor, printing nothing.
void superscript(std::string_view digits) { smallNumber(8 * cursorColumn(), 18 * cursorRow(), digits, Colour::White); }
void CH2() { superscript("2"); }
void CH3() { superscript("3"); }

void TITLE1() {
    TITLEBAR();
    pageCounter("(1/3)");
    printLines(kCentralDogma);
    printLines(kScheme);
    ARROWXY(220, 114, 265, 114, kArrow);
    ARROWXY(340, 114, 390, 114, kArrow);
    // DNA copies itself: a loop back into the word, its head at the upper end.
    drawCircle({130, 114}, 30, kArrow, {.start = 0.1, .end = 0.9});
    ARROWXY(157, 100, 158, 101, kArrow);
    printLines(kFourBases);
    printLine(kOneBase);
    printLine(kTwoBases[0]);
    CH2();
    printLine(kTwoBases[1]);
    printLine(kThreeBases[0]);
    CH3();
    printLine(kThreeBases[1]);
    printLines(kTripletHypothesis);
}

void TITLE2() {
    TITLEBAR();
    pageCounter("(2/3)");
    printLines(kDecoding);
    wait(100);
    printLine(kPolyU);
    beep();
    wait(100);
    printLine(kSystem);
    ARROWXY(200, 184, 240, 184, kArrow);
    drawCircle({260, 184}, 10, kCellFree, {.aspect = 0.5});
    beep();
    wait(100);
    ARROWXY(280, 184, 320, 184, kArrow);
    print("タンパク質", LineEnd::Stay);  // where the system's label ended
    printLine(kPolyPhe);
    beep();
    wait(100);
    printLines(kMoreCodons);
}

void TITLE3() {
    TITLEBAR();
    pageCounter("(3/3)");
    printLine(kTableTitle);
    for (int i = 0; i <= 4; ++i) {
        drawLine({24 + 136 * i, 35}, {24 + 136 * i, 35 + 288});
        drawLine({24, 35 + 72 * i}, {24 + 544, 35 + 72 * i});
    }
    constexpr std::string_view B[] = {"U", "C", "A", "G"};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) {
                const std::string_view name = CD[codon(i, j, k)];
                locate(4 + 17 * j, 2 + 4 * i + k);
                color(kTextColour);
                print(std::string(B[i]) + std::string(B[j]) + std::string(B[k]), LineEnd::Stay);
                color(name == kStop ? kArrow : kEmphasisColour);
                print("  ", LineEnd::Stay);
                print(name, LineEnd::Stay);  // alone, so that the name is looked up
            }
    printLines(kTableNotes);
}

const Lesson kTriplet{
    .caption = kCaption,
    .pages = {TITLE1, TITLE2, TITLE3},
    .promptBox = Rect{5, 395, 120, 413},
    .legendColour = kEmphasisColour,
    .legends = {.next = "  次に進む：１　",
                .again = "  もう一度：１　",
                .previous = "  一つ前に戻る：２　",
                .last = " 　形質発現：３　　終了：ESC"},
    .keys = triplet::kFrameKeys,
};

}  // namespace

int main(int argc, char** argv) {
    return programMain(argc, argv, [] { runLesson(kTriplet); });
}
