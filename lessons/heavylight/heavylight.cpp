// Semi-conservative replication: the two models, the Meselson–Stahl experiment, and its result generation
// by generation — the molecules with their strands coloured by nitrogen isotope and a density-gradient tube
// per generation with its bands and the number of molecules in each.
#include <algorithm>
#include <cmath>

#include "orris/figures.h"
#include "orris/frame.h"
#include "orris/page_text.h"
#include "heavylight_keys.h"

using namespace orris;
using namespace orris::toolkit;

namespace {

constexpr std::string_view kCaption = " ＤＮＡの半保存的複製       HEAVYLIGHT";

// A strand made with heavy nitrogen (the parents') or with light nitrogen (the new ones).
enum class Isotope { N15, N14 };
using enum Isotope;

constexpr Colour kHeavy = colour(13), kLight = colour(11);
constexpr Colour kHeavyN = colour(6), kLightN = colour(5);  // the letter N after a mass number
constexpr Colour kGuide = Colour::Magenta;

Colour strandColour(Isotope s) { return s == N15 ? kHeavy : kLight; }

// ---------------------------------------------------------------- mass numbers

// A small 14 or 15 in the top of the text cell at the cursor; it prints nothing.
void CH14() {
    const int x0 = 8 * cursorColumn(), y0 = 18 * cursorRow();
    drawLine({x0, y0}, {x0, y0 + 6}, kLight);
    drawLine({x0 + 5, y0}, {x0 + 5, y0 + 6}, kLight);
    drawLine({x0 + 5, y0}, {x0 + 1, y0 + 4}, kLight);
    drawLine({x0 + 7, y0 + 4}, {x0 + 1, y0 + 4}, kLight);
}

void CH15() {
    const int x0 = 8 * cursorColumn(), y0 = 18 * cursorRow();
    drawLine({x0, y0}, {x0, y0 + 6}, kHeavy);
    drawLine({x0 + 2, y0}, {x0 + 2, y0 + 3}, kHeavy);
    drawLine({x0 + 2, y0}, {x0 + 6, y0}, kHeavy);
    drawCircle({x0 + 4, y0 + 5}, 2, kHeavy);
    drawLine({x0 + 2, y0 + 4}, {x0 + 2, y0 + 5}, Colour::Black);  // opens the bowl of the 5 on the left
}

// The glyph, then its cell and a full-width N, for [14N] and [15N] in running text.
void CH14N() {
    CH14();
    color(kLightN);
    print(" Ｎ", LineEnd::Stay);
    color(kTextColour);
}

void CH15N() {
    CH15();
    color(kHeavyN);
    print(" Ｎ", LineEnd::Stay);
    color(kTextColour);
}

// Page text in which "[15N]" and "[14N]" stand for the glyph routines.
constexpr std::string_view kN15 = "[15N]", kN14 = "[14N]";
static_assert(kN15.size() == kN14.size());

// The whole line is looked up before it is cut at the glyphs, so a translation places them where it needs.
void printIsotopeLine(const TextLine& line) {
    locate(line.column, line.row);
    color(line.colour);
    for (std::string_view rest = tr(line.text); !rest.empty();) {
        const std::size_t at = std::min(rest.find(kN15), rest.find(kN14));
        print(rest.substr(0, at), LineEnd::Stay);
        if (at == std::string_view::npos) return;
        if (rest.substr(at, kN15.size()) == kN15) CH15N();
        else CH14N();
        color(line.colour);
        rest.remove_prefix(at + kN15.size());
    }
}

void printIsotopeLines(std::span<const TextLine> lines) {
    for (const TextLine& l : lines) printIsotopeLine(l);
}

// Which molecule makes which band: light, hybrid and heavy, at the heights of the bands, column L.
void ISOTOPES(int L) {
    struct Pair {
        Isotope first, second;
    };
    constexpr Pair kPairs[] = {{N14, N14}, {N14, N15}, {N15, N15}};
    for (int row = 18; const Pair p : kPairs) {
        locate(L, row++);
        for (int j = 0; Isotope s : {p.first, p.second}) {
            if (j++ == 1) {
                color(kTextColour);
                print("-", LineEnd::Stay);
            }
            if (s == N14) CH14();
            else CH15();
            color(s == N14 ? kLightN : kHeavyN);
            print(" N", LineEnd::Stay);
        }
    }
    print("  ", LineEnd::Stay);  // blanks the two cells after the heavy pair
}

// ---------------------------------------------------------------- molecules

constexpr int kLength = 50;  // of one strand, in pixels
constexpr int kOffset = 6;   // the second strand lies this far right of the first

// A strand's wave: amplitude 5, about 18 pixels a wavelength, around base line `base`.
int waveY(int base, int i) { return CINT(static_cast<float>(base) + 5 * std::cos(0.35f * static_cast<float>(i))); }

// The strand from x through the points (x + i, wave) for i = first…last, each drawn from the one before;
// it starts at its i = 0 point. `base` gives the base line for each i.
template <typename BaseLine>
void strand(int x, int first, int last, BaseLine base, Colour c) {
    Pt from{x, waveY(base(0), 0)};
    for (int i = first; i <= last; ++i) {
        const Pt to{x + i, waveY(base(i), i)};
        drawLine(from, to, c);
        from = to;
    }
}

auto flat(int y) {
    return [y](int) { return y; };
}

// One molecule from X to X + 56, centred on Y.
void DNA(int X, int Y, Isotope S1, Isotope S2) {
    const Colour CL[2] = {strandColour(S1), strandColour(S2)};
    for (int j = 0; j < 2; ++j) strand(X + kOffset * j, 1, kLength, flat(Y), CL[j]);
}

enum class Pause { None, AfterEachPhase };

// One molecule replicating: the fork opens from the left, new strands (S3) pair with the open part, the
// strands part completely and the new strands are finished. Leaves the daughters at Y − 10 (first parental
// strand and a new one) and Y + 10 (a new one and the second parental strand).
void DNA2(int X, int Y, Isotope S1, Isotope S2, Isotope S3, Pause SLPSW) {
    const Colour CL[3] = {strandColour(S1), strandColour(S2), strandColour(S3)};
    const int up = Y - 10, down = Y + 10;
    constexpr int kFork = 28;  // the strands are apart left of here while the fork opens
    auto pause = [SLPSW] {
        if (SLPSW == Pause::AfterEachPhase) wait(10);
    };

    DNA(X, Y, S1, S2);
    pause();

    fillBox({X, Y - 6}, {X + 36, Y + 6}, Colour::Black);
    strand(X, 0, kLength, [&](int i) { return i < kFork ? up : Y; }, CL[0]);
    strand(X + kOffset, 0, kLength, [&](int i) { return i < kFork ? down : Y; }, CL[1]);
    pause();

    strand(X, 0, kFork - 1, flat(down), CL[2]);
    strand(X + kOffset, 0, kFork - 1, flat(up), CL[2]);
    pause();

    // The first strand's step back to the middle, and what is left of the joined part.
    const Pt step0{X + kFork - 1, waveY(up, kFork - 1)}, step1{X + kFork, waveY(Y, kFork)};
    drawLine(step0, step1, Colour::Black);
    pset({step1.x + 1, step1.y + 1}, Colour::Black);
    pset({step1.x + 1, step1.y + 2}, Colour::Black);
    fillBox({X + 30, Y - 6}, {X + 56, Y + 6}, Colour::Black);
    strand(X, 0, kLength, flat(up), CL[0]);
    strand(X + kOffset, 0, kLength, flat(down), CL[1]);
    pause();

    strand(X, 0, kLength, flat(down), CL[2]);
    strand(X + kOffset, 0, kLength, flat(up), CL[2]);
    pause();
}

// ---------------------------------------------------------------- the test tube

constexpr int kBandGuides[] = {334, 352, 370};  // light, hybrid and heavy

// A density-gradient tube at X with the numbers of light (B1), hybrid (B2) and heavy (B3) molecules; a
// band and its count show only for a number above 0.
void TESTTUBE(int X, int B1, int B2, int B3) {
    constexpr int W = 15;  // half the tube's width
    color(kTextColour);
    fillBox({X + W + 1, 324}, {X + 3 * W - 1, 378}, Colour::Black);
    drawLine({X + W, 316}, {X + W, 378});
    drawLine({X + 3 * W, 316}, {X + 3 * W, 378});
    drawCircle({X + 2 * W, 378}, W, Colour::White, {.start = 0, .end = 0.5});
    const auto count = [X](int row, int n) {
        locate(X / 8, row);
        printUsing("##", n);
    };
    if (B1 > 0) {
        count(18, B1);
        fillBox({X + W + 1, 336}, {X + 3 * W - 1, 333}, kLight);
    }
    if (B2 > 0) {
        count(19, B2);
        fillBox({X + W + 1, 354}, {X + 3 * W - 1, 352}, kHeavy);
        fillBox({X + W + 1, 352}, {X + 3 * W - 1, 350}, kLight);
    }
    if (B3 > 0) {
        count(20, B3);
        fillBox({X + W + 1, 372}, {X + 3 * W - 1, 369}, kHeavy);
    }
}

void bandGuides(int x0, int x1) {
    for (int y : kBandGuides) drawLine({x0, y}, {x1, y}, kGuide, 2);
}

// ---------------------------------------------------------------- page 1: two models

constexpr TextLine kReplication[] = {
    {0,  2, "　細胞分裂の前の間期に、ＤＮＡは合成されて量が２倍になる。これを"},
    {0,  3, "「ＤＮＡの複製」という。"},
    {0,  4, "　ＤＮＡが遺伝子の本体であることが明らかになり、ワトソンとクリックが二重らせん"},
    {0,  5, "モデルを発表すると、ＤＮＡがどのようにして複製されるのかが研究されはじめた。"},
    {0,  7, "　１本の二重らせんから、どのようにして２本の二重らせんができるのだろうか。"},
    {0,  8, "そのしくみとして、いくつかのモデルが考えられる。"},
    {0, 10, "　◎保存的複製モデル", kHeavyN},
    {0, 11, "　　もとの二重らせんはそのまま残り、新しい二重らせんが丸ごと１本つくられる。"},
    {0, 12, "　◎半保存的複製モデル", kLightN},
    {0, 13, "　　二重らせんがほどけて、それぞれの鎖に新しい鎖がつくられ、２本の二重らせんが"},
    {0, 14, "　　できる。もとの二重らせんの半分が保存されるので「半保存的複製」という。"},
    {0, 17, "　　  保存的複製モデル", kHeavyN},
    {kAfter, 17, "　　　　　　　　　　半保存的複製モデル", kLightN},
    {20, 19, "→"},
    {58, 19, "→"},
};

struct Molecule {
    int x, y;
    Isotope first, second;
};
// A heavy parent and its two daughters under each model.
constexpr Molecule kModels[] = {
    {100, 352, N15, N15}, {180, 338, N15, N15}, {180, 366, N14, N14},  // conservative: one old, one new
    {400, 352, N15, N15}, {480, 338, N15, N14}, {480, 366, N14, N15},  // semi-conservative: half old each
};

void TITLE1() {
    cls();
    printLines(kReplication);
    for (const Molecule& m : kModels) DNA(m.x, m.y, m.first, m.second);
}

// ---------------------------------------------------------------- page 2: the experiment

constexpr TextLine kExperiment[] = {
    {0,  2, "  　メセルソンとスタールの実験"},
    {0,  4, "　二重らせんモデルの発表以来、半保存的複製が有力だと考えられていた。1958年、"},
    {0,  5, "メセルソンとスタールは、これを実験によって証明した。"},
    {0,  7, "　ふつうの窒素より重い窒素の同位体[15N]を含む培地で大腸菌を育てると、大腸菌は"},
    {0,  8, "[15N]でＤＮＡを合成するので、そのＤＮＡは[15N]を含む重いＤＮＡになる。"},
    {0,  9, "　この大腸菌を、ふつうの窒素[14N]を含む培地に移して育てると、今度は"},
    {0, 10, "[14N]でＤＮＡを合成するので、新しくつくられた部分は[14N]を含むことになる。"},
    {0, 12, "　[15N]の培地で育てた親（Ｐ）と、[14N]の培地に移して１回分裂させた子（Ｆ1）の"},
    {0, 13, "大腸菌からＤＮＡを取り出し、「密度勾配遠心分離」という方法で重さを比べた。"},
    {0, 14, "　塩化セシウムの溶液にＤＮＡを加えて高速で回転させると、溶液に濃度の勾配が"},
    {0, 15, "でき、重いＤＮＡは下のほうに、軽いＤＮＡは上のほうに集まり「バンド」をつくる。"},
    {0, 16, "　親のＤＮＡは[15N]でできているので、試験管の"},
    {0, 17, "下のほうにバンドをつくる（右の図）。子のＤＮＡが"},
    {0, 18, "どの位置にバンドをつくるかで、複製が半保存的で"},
    {0, 19, "あるかどうかがわかる。"},
    {59, 22, "親のＤＮＡのバンド"},
};

void TITLE2() {
    cls();
    printIsotopeLines(kExperiment);
    bandGuides(530, 600);
    TESTTUBE(517, 0, 0, 1);
    color(kLightN);
    ISOTOPES(59);
}

// ---------------------------------------------------------------- page 3: generation by generation

constexpr TextLine kSummary[] = {
    {0,  2, " [15N]の培地で育てた"},
    {0,  3, " 大腸菌では、ＤＮＡに"},
    {0,  4, " 含まれる窒素はすべて重い"},
    {0,  5, " [15N]である。これを軽い"},
    {0,  6, " [14N]の培地に移して"},
    {0,  7, " 育てると、[14N]が新しい"},
    {0,  8, " ＤＮＡに取りこまれる。"},
    {0,  9, " 　密度勾配遠心分離で"},
    {0, 10, " できるバンドの位置から、"},
    {0, 11, " ＤＮＡの複製が半保存的で"},
    {0, 12, " あることが証明された。"},
};

// The strands of molecule k of n in a generation after F1: the two old heavy strands stay, one in the first
// molecule and one in the last; every other strand is new and light.
struct Strands {
    Isotope first, second;
};
Strands strandsOf(int k, int n) {
    if (k == 1) return {N15, N14};
    if (k == n) return {N14, N15};
    return {N14, N14};
}

// Time for the class to take in one generation's molecules and tube before the next replicates: without it
// the whole experiment runs in six seconds, each generation straight into the next.
constexpr int kBetweenGenerations = 200;

void generationP() {
    printAt(29, 6, "Ｐ");
    DNA(230, 150, N15, N15);
    color(kLightN);
    ISOTOPES(23);
    bandGuides(220, 630);
    TESTTUBE(230, 0, 0, 1);
}

void generationF1() {
    DNA(310, 150, N15, N15);
    DNA2(310, 150, N15, N15, N14, Pause::AfterEachPhase);
    TESTTUBE(310, 0, 2, 0);
    fillBox({310, 166}, {366, 134}, Colour::Black);
    DNA(310, 100, N15, N14);
    DNA(310, 200, N14, N15);
    printAt(39, 3, "Ｆ1");
}

void generationF2() {
    DNA(390, 100, N15, N14);
    DNA(390, 200, N14, N15);
    DNA2(390, 100, N15, N14, N14, Pause::AfterEachPhase);
    DNA2(390, 200, N14, N15, N14, Pause::AfterEachPhase);
    TESTTUBE(390, 2, 2, 0);
    fillBox({390, 116}, {446, 84}, Colour::Black);
    fillBox({390, 216}, {446, 184}, Colour::Black);
    printAt(48, 0, "Ｆ2");
    for (int i = 1; i <= 4; ++i) {
        const Strands s = strandsOf(i, 4);
        DNA(390, 76 * i - 32, s.first, s.second);
    }
}

void generationF3() {
    for (int i = 1; i <= 4; ++i) {
        const Strands s = strandsOf(i, 4);
        DNA2(470, 76 * i - 32, s.first, s.second, N14, Pause::None);
    }
    printAt(56, 0, "Ｆ3");  // clear of the top F3 molecule, which starts at x 470
    TESTTUBE(470, 6, 2, 0);
    // Spread the eight daughters evenly down the column.
    for (int i = 1; i <= 4; ++i) {
        fillBox({470, 78 * i - 56}, {526, 78 * i - 19}, Colour::Black);
        const Strands upper = strandsOf(2 * i - 1, 8), lower = strandsOf(2 * i, 8);
        DNA(470, 78 * i - 59, upper.first, upper.second);
        DNA(470, 78 * i - 20, lower.first, lower.second);
    }
}

void generationF4() {
    for (int k = 1; k <= 8; ++k) {
        const Strands s = strandsOf(k, 8);
        DNA(550, 39 * k - 20, s.first, s.second);
    }
    wait(10);
    for (int k = 1; k <= 8; ++k) {
        const Strands s = strandsOf(k, 8);
        DNA2(550, 39 * k - 20, s.first, s.second, N14, Pause::None);
    }
    printAt(66, 0, "Ｆ4");
    TESTTUBE(550, 14, 2, 0);
}

void TITLE3() {
    cls();
    drawBox({4, 30}, {210, 242}, kGuide);
    printIsotopeLines(kSummary);
    DNA(100, 334, N14, N14);
    DNA(100, 352, N15, N14);
    DNA(100, 370, N15, N15);
    printAt(0, 16, " 密度勾配遠心分離のバンドの位置");
    generationP();
    for (void (*next)() : {generationF1, generationF2, generationF3, generationF4}) {
        wait(kBetweenGenerations);
        next();
    }
}

const Lesson kHeavylight{
    .caption = kCaption,
    .captionAt = CaptionAt::Start,
    .pages = {TITLE1, TITLE2, TITLE3},
    .promptBox = Rect{5, 394, 120, 412},
    .legends = {.next = "  次に進む：１　", .again = "  もう一度：１　", .last = "  終了：ESC"},
    .keys = heavylight::kFrameKeys,
};

}  // namespace

int main(int argc, char** argv) {
    return programMain(argc, argv, [] { runLesson(kHeavylight); });
}
