// The central dogma on one page: DNA → RNA → protein with replication on DNA, the history of the idea and what
// was found later, and a row of buttons that lead on to replication or transcription, or end.
#include <array>
#include <string_view>

#include "orris/figures.h"
#include "orris/frame.h"
#include "orris/page_text.h"
#include "infoflow_keys.h"

using namespace orris;
using namespace orris::toolkit;

namespace {

constexpr std::string_view kCaption = " セントラルドグマ　　　　INFOFLOW";
constexpr Colour kFlow = Colour::Cyan;

constexpr TextLine kHistory[] = {
    {1, 4, "　1953年にワトソンとクリックがＤＮＡの二重らせんモデルを発表すると、"},
    {1, 5, "遺伝子であるＤＮＡの情報はＲＮＡに写し取られ、そのＲＮＡをもとにタンパク質が"},
    {1, 6, "つくられる、という考えが広く受け入れられるようになった。クリックは1956年にこの"},
    {1, 7, "流れをまとめ、1958年に「セントラルドグマ」と名づけて発表した。"},
};

// "転写" stands over the first arrow, "翻訳" over the second.
constexpr TextLine kDiagram[] = {
    {19, 11, "ＤＮＡ　　　　　ＲＮＡ　　　　　タンパク質", Colour::Yellow},
    {18, 10, "        　転写　 　　　　翻訳"},
};

constexpr TextLine kLaterFindings[] = {
    {1, 17, "　その後、多くの研究者の実験によって、この考えが正しいことが確かめられた。"},
    {1, 18, "現在では、ＲＮＡを遺伝子としてもつウイルスが知られ、ＲＮＡを複製するものや、"},
    {1, 19, "ＲＮＡからＤＮＡを合成する「逆転写」を行うものもある。しかし、この流れは今も"},
    {1, 20, "分子遺伝学の基本となっている。"},
};

// The button row on text row 22: each caption is followed by SP, each button is as wide as its caption on
// the text grid and 20 pixels high; a button does what its key does.
struct Button {
    std::string_view caption;
    std::string_view key;
};
constexpr Button MSG[] = {
    {" ＤＮＡの複製：１", "1"},
    {" ｍＲＮＡの合成：２", "2"},
    {" 終了：ESC ", "\x1b"},
};
constexpr std::string_view SP = "   ";
constexpr int MS = 8;  // the left of button 1: text column 1
constexpr int kButtonTop = 394, kButtonHeight = 20;
constexpr Colour kButtonEdge = Colour::LightBlue;

std::array<int, std::size(MSG)> MSGXS{};

// As wide as the caption the learner reads, in the run's language.
int widthOf(std::string_view text) { return 8 * displayWidth(tr(text)); }

void TITLE2() {
    TITLEBAR();
    printLines(kHistory);
    printLines(kDiagram);
    ARROWXY(220, 206, 265, 206, kFlow);
    ARROWXY(340, 206, 390, 206, kFlow);
    // Replication: a loop out of DNA and back onto it, open towards the label.
    drawCircle({130, 206}, 30, kFlow, Arc{1, 0.07, 0.93});
    ARROWXY(157, 194, 158, 195, kFlow);
    wait(100);
    printLines(kLaterFindings);
}

// A click on a button (its outline included) decides like its key; anywhere else nothing happens.
void onClick(PageContext& ctx) {
    const int MOSX = mouseX();
    const int MOSY = mouseY();
    for (std::size_t I = 0; I < std::size(MSG); ++I) {
        const int HANXS = MSGXS[I], HANYS = kButtonTop;
        const int HANXE = HANXS + widthOf(MSG[I].caption), HANYE = HANYS + kButtonHeight;
        if (HANXS <= MOSX && MOSX <= HANXE && HANYS <= MOSY && MOSY <= HANYE) {
            ctx.key = MSG[I].key;
            return;
        }
    }
}

// Drawn once the page is complete; only then do clicks count.
void buttonRow(PageContext& ctx) {
    color(Colour::Yellow);
    locate(1, 22);
    for (std::size_t I = 0; I < std::size(MSG); ++I) {
        MSGXS[I] = I == 0 ? MS : MSGXS[I - 1] + widthOf(MSG[I - 1].caption) + widthOf(SP);
        print(MSG[I].caption, LineEnd::Stay);
        print(SP, LineEnd::Stay);
        drawBox({MSGXS[I], kButtonTop}, {MSGXS[I] + widthOf(MSG[I].caption), kButtonTop + kButtonHeight}, kButtonEdge);
    }
    onMouseClick([&ctx] { onClick(ctx); });
    mouseTrap(Trap::On);
}

const Lesson kInfoflow{
    .caption = kCaption,
    .titleBar = TitleBarForm::CaptionOnly,
    .firstPage = 2,
    .pages = {TITLE2},
    .legendColour = Colour::Yellow,
    .keys = infoflow::kFrameKeys,
    .prompt = buttonRow,
};

}  // namespace

int main(int argc, char** argv) {
    return programMain(argc, argv, [] { runLesson(kInfoflow); });
}
