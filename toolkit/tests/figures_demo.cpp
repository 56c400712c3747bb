// Draws the shared figures side by side, for looking at them (the gallery) and for the frame's tests.
#include "orris/figures.h"
#include "orris/frame.h"

using namespace orris;
using namespace orris::toolkit;

namespace {

struct Pair {
    int b;
    const char* top;
    const char* bottom;
};
constexpr Pair kPairs[] = {
    {0, "Ａ", "Ｔ"},
    {1, "Ｇ", "Ｃ"},
    {2, "Ｔ", "Ａ"},
    {3, "Ｃ", "Ｇ"},
};

void figures() {
    TITLEBAR(TitleBarForm::ClearAndCaption, "figures");
    for (int i = 0; i < 4; ++i) {
        BOXBASE(i, 9, kPairs[i].b, kPairs[i].top, 0, 0, 150, 100);
        BOXBASE(i, 12, kPairs[i].b, kPairs[i].bottom, 1, 0, 158, 210);
    }
    BOXBASE(5, 9, 0, "Ｕ", 2, 0, 150, 100);
    ARROWXY(350, 100, 450, 100, 6);
    ARROWXY(450, 130, 350, 130, 6);
    ARROWXY(400, 160, 400, 260, 12);
    ARROWXY(100, 300, 200, 350, 14);
    ARROWXY(500, 350, 400, 300, 13);
    ARROWXY(550, 200, 550, 200, 10);
    ARROW(100, 200, 420);
    ARROW(400, 300, 420);
}

}  // namespace

int main(int argc, char** argv) {
    return programMain(argc, argv, [] {
        FrameConfig c;
        c.pages[1] = figures;
        c.startPage = 1;
        c.lastPage = 1;
        c.promptBox = Rect{5, 396, 120, 412};
        c.legends.again = "  もう一度：１　";
        c.legends.last = "  終了：ESC";
        c.lastKeys = "1ﾇ" + kEsc;
        c.keys = {{'1', Action::Same}, {'\x1b', Action::End}};
        runPageLoop(c);
    });
}
