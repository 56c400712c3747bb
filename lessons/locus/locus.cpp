// Where genes are: Mendel's paired factors beside the homologous chromosomes of meiosis, in three steps the
// learner calls with Enter, and Sutton's conclusion; then sex determination by the sex chromosomes.
#include <span>

#include "orris/figures.h"
#include "orris/frame.h"
#include "orris/page_text.h"
#include "locus_keys.h"

using namespace orris;
using namespace orris::toolkit;

namespace {

constexpr std::string_view kCaption = "  遺伝子の存在場所（遺伝子と染色体）   LOCUS";
constexpr Colour kText = kTextColour, kEmphasis = kEmphasisColour;
// The two chromosomes of a homologous pair.
constexpr Colour kFirst = Colour::Magenta, kSecond = Colour::Cyan;

// ---------------------------------------------------------------- page 1

constexpr TextLine kMendel[] = {
    {0, 1, "　メンデルは、エンドウの交配実験から遺伝の法則を見つけ、1865年に発表した。"},
    {0, 2, "メンデルは、親から子へ伝えられる遺伝の要素があると考えた。この要素は、のちに"},
    {0, 3, "ヨハンゼンによって「遺伝子」と名づけられた。しかし、遺伝子が何でできていて、"},
    {0, 4, "細胞のどこにあるのかは、まだだれも知らなかった。"},
    {0, 6, "　メンデルの考えでは、親は１つの形質について２つの遺伝子をもっている。配偶子が"},
    {0, 7, "できるとき、この２つは分かれて、１つずつ別々の配偶子に入る。"},
};

constexpr TextLine kMendelScheme[] = {
    {9,  9,  "遺伝子", kEmphasis},
    {4,  11, "親"},
    {19, 11, "Ａａ", kEmphasis},
    {0,  13, "    "},
};

constexpr TextLine kGametes[] = {
    {4,  16, "配偶子"},
    {15, 16, "Ａ", kEmphasis},
    {25, 16, "ａ", kEmphasis},
};

struct Bar {
    int x0, y0, x1, y1;
    Colour colour;
};

// A cell and the chromosomes in it.
struct Cell {
    int x, y, radius;
    std::span<const Bar> bars;
};

//                                  x0   y0   x1   y1  colour
constexpr Bar kMotherBars[] = {{308, 170, 316, 210, kFirst},
                               {324, 170, 332, 210, kSecond}};
constexpr Bar kPairedBars[] = {{411, 170, 420, 210, kFirst},
                               {420, 170, 428, 210, kSecond}};
constexpr Bar kDaughterBar1[] = {{376, 246, 384, 286, kFirst}};
constexpr Bar kDaughterBar2[] = {{456, 246, 464, 286, kSecond}};

constexpr Cell kMotherCell{320, 190, 30, kMotherBars};
constexpr Cell kPairedCell{420, 190, 30, kPairedBars};
constexpr Cell kDaughters[] = {{380, 266, 25, kDaughterBar1},
                               {460, 266, 25, kDaughterBar2}};

constexpr TextLine kChromosomeScheme[] = {
    {30, 9,  "染色体", kEmphasis},
    {30, 11, "母細胞"},
};
// The English words are longer than the room left of the mother cell.
constexpr TextLine kChromosomeSchemeEnglish[] = {
    {24, 9,  "染色体", kEmphasis},
    {24, 11, "母細胞"},
};

constexpr TextLine kPairing[] = {
    {57, 9,  "減数分裂の第１分裂前期"},
    {57, 10, "に相同染色体が対合する"},
};

constexpr TextLine kDaughterCells[] = {
    {37, 15, "娘細胞"},
    {35, 16, "（配偶子）"},
};
// As above, left of the daughter cells.
constexpr TextLine kDaughterCellsEnglish[] = {
    {29, 15, "娘細胞"},
    {31, 16, "（配偶子）"},
};

// Short lines: the daughter cells stand to their left.
constexpr TextLine kSeparation[] = {
    {61, 13, "減数分裂の結果、"},
    {61, 14, "相同染色体は"},
    {61, 15, "分かれて、別々の"},
    {61, 16, "配偶子に入る。"},
};

constexpr TextLine kOneOfTwo = {13, 19, "「２つのうち片方が子に伝わる」", kEmphasis};

// Long enough on row 19 to cover the line it replaces.
constexpr TextLine kSutton[] = {
    {0, 19, "　サツトンらは、遺伝子と染色体のふるまいがよく似ていることから、"},
    {0, 20, "{遺伝子が染色体に存在する}と考えた（1902年、染色体説）。"},
};

std::span<const TextLine> inLanguage(std::span<const TextLine> japanese, std::span<const TextLine> english) {
    return language() == Language::English ? english : japanese;
}

void CELL(const Cell& cell) {
    drawCircle({cell.x, cell.y}, cell.radius, Colour::White);
    for (const Bar& b : cell.bars) fillBox({b.x0, b.y0}, {b.x1, b.y1}, b.colour);
}

void TITLE1() {
    TITLEBAR();
    pageCounter("(1/2)");
    printLines(kMendel);

    // Mendel: the parent's two factors part, one into each gamete.
    printLines(kMendelScheme);
    color(kText);
    ARROWXY(167, 216, 135, 283, kText);
    ARROWXY(167, 216, 199, 283, kText);
    drawCircle({127, 296}, 12, Colour::White);
    drawCircle({207, 296}, 12, Colour::White);
    printLines(kGametes);
    NEXTSTEP();

    // The chromosomes do the same in meiosis.
    printLines(inLanguage(kChromosomeScheme, kChromosomeSchemeEnglish));
    CELL(kMotherCell);
    wait(100);
    beep();
    ARROWXY(355, 190, 385, 190, kText);
    CELL(kPairedCell);
    printLines(kPairing);
    wait(100);
    beep();
    printLines(inLanguage(kDaughterCells, kDaughterCellsEnglish));
    printLines(kSeparation);
    ARROWXY(405, 219, 392, 240, kText);
    ARROWXY(435, 219, 448, 240, kText);
    for (const Cell& c : kDaughters) CELL(c);
    printLine(kOneOfTwo);
    color(kText);
    NEXTSTEP();

    printLines(kSutton);
}

// ---------------------------------------------------------------- page 2

constexpr TextLine kSexChromosomes[] = {
    {0, 1, "  　性染色体", kEmphasis},
    {0, 3, "　サツトンが遺伝子は染色体に存在すると考えたころ、マクラングは、雌と雄の性が"},
    {0, 4, "性染色体によって決まることを説明した。"},
    {0, 6, "　性染色体は、1891年にヘンキングが見つけていた。ヘンキングは、ホシカメムシで"},
    {0, 7, "雌と雄とでは染色体の数がちがうことに気づいたのである。"},
};

constexpr TextLine kParents[] = {
    {7,  10, "ヒトの性決定"},
    {23, 10, "親"},
    {27, 10, "♀"},
    {30, 10, "ＸＸ"},
    {38, 10, "×"},
    {44, 10, "♂"},
    {47, 10, "ＸＹ"},
};

constexpr TextLine kGameteChromosomes[] = {
    {31, 13, "Ｘ", kEmphasis},
    {44, 13, "Ｘ", kEmphasis},
    {52, 13, "Ｙ", kEmphasis},
};

constexpr TextLine kChildren[] = {
    {23, 16, "子"},
    {27, 16, "♀"},
    {30, 16, "ＸＸ"},
    {38, 16, "×"},
    {44, 16, "♂"},
    {47, 16, "ＸＹ"},
};

constexpr TextLine kSexRatio[] = {
    {0, 19, "　この仕組みで、子の雌と雄がほぼ１：１の割合で生まれることが説明できる。"},
    {0, 20, "また、性という形質が性染色体とともに伝わることも、染色体説を裏づけている。"},
};

struct Arrow {
    int x1, y1, x2, y2;
};

//                                    from       to
constexpr Arrow kToGametes[] = {{255, 198, 255, 226},
                                {391, 198, 363, 226},
                                {391, 198, 419, 226}};
constexpr Arrow kToChildren[] = {{255, 256, 255, 284},
                                 {360, 256, 272, 288},
                                 {419, 256, 391, 284},
                                 {260, 256, 380, 284}};

struct Point {
    int x, y;
};
constexpr Point kGameteCircles[] = {{255, 243}, {359, 243}, {423, 243}};

void arrows(std::span<const Arrow> list) {
    for (const Arrow& a : list) ARROWXY(a.x1, a.y1, a.x2, a.y2, kText);
}

void TITLE2() {
    TITLEBAR();
    pageCounter("(2/2)");
    printLines(kSexChromosomes);
    printLines(kParents);
    wait(100);
    beep();
    arrows(kToGametes);
    printLines(kGameteChromosomes);
    for (const Point& p : kGameteCircles) drawCircle({p.x, p.y}, 10, Colour::White);
    wait(100);
    beep();
    arrows(kToChildren);
    printLines(kChildren);
    printLines(kSexRatio);
}

const Lesson kLocus{
    .caption = kCaption,
    .pages = {TITLE1, TITLE2},
    .promptBox = Rect{5, 396, 110, 412},
    .legends = {.next = " 次に進む：1 ",
                .again = " もう一度：1 ",
                .previous = "  一つ前に戻る：2　",
                .last = "  連鎖とくみかえ：3　DNAの発見：4",
                .afterLast = "　終了：ESC"},
    .keys = locus::kFrameKeys,
    .boxAfterKey = BoxAfterKey::Clear,
    .nextStep = NextStepForm{.box = {5, 396, 188, 412}, .prompt = "  次のステップ：Enterｷｰ　"},
};

}  // namespace

int main(int argc, char** argv) {
    return programMain(argc, argv, [] { runLesson(kLocus); });
}
