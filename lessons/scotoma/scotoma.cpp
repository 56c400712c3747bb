// Measuring the blind spot of one's own eye: with the other eye closed the learner fixates a cross while a
// small square moves towards the blind spot along eight directions, and records where it vanishes. The
// eight points, joined and filled in white, show the blind spot where it was measured.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "orris/eye.h"
#include "orris/frame.h"
#include "orris/figures.h"
#include "orris/page_text.h"
#include "orris/runtime.h"

using namespace orris;
using namespace orris::toolkit;

namespace {

constexpr std::string_view kCaption = "《 盲斑の測定 》     SCOTOMA  ver.2.1";

// ---------------------------------------------------------------- texts

// The explanation of the blind spot stands between the heading and these lines.
constexpr TextLine kTitle[] = {
    {4,  3,  "◎ 盲斑（盲点）の測定"},
    {4,  15, "この盲斑があることを確かめ、"},
    {4,  16, "その範囲を測定してみよう。"},
    {4,  17, "画面と眼の距離を測っておけば、"},
    {4,  18, "盲斑の実際の大きさも計算できる。"},
    {2,  23, " Enterキーで開始　　ESCｷｰで終了"},
};

constexpr std::string_view kMouseMenu[] = {"マウスのボタン", "使用しない", "使用する"};

// What the instructions and prompts say, by how the learner records and retries.
struct ModeTexts {
    std::string_view record, retry, next, ready, measuring;
};

constexpr ModeTexts kKeyboard{
    "・見えなくなったらすぐに Enterキーを押すと、境界が記録されます。",
    "・スペースキーを押すと■が最初の位置にもどり、やりなおせます。",
    "・Enterキーで境界を記録すると、次の方向の測定に進みます。",
    "◎右手で Enterキー、左手でスペースキーが押せるように準備して下さい。",
    " Enterキー：境界決定　　スペースキー：やりなおし  ↑↓：移動速度調節",
};
constexpr ModeTexts kMouse{
    "・見えなくなったらすぐにマウスの左ボタンを押すと、境界が記録されます。",
    "・マウスの右ボタンを押すと■が最初の位置にもどり、やりなおせます。",
    "・左ボタンで境界を記録すると、次の方向の測定に進みます。",
    "◎マウスの両方のボタンが押せるように準備して下さい。",
    "マウス左ボタン:境界決定 　マウス右ボタン:やりなおし  ↑↓:移動速度調節",
};

constexpr TextLine kInstructions[] = {
    {4, 3,  "◎やり方の説明"},
    {4, 5,  "画面に＋印と■が現れ、■が少しずつ動いていきます。"},
    {7, 7,  "・■ははじめは見えていますが、ある所で見えなくなります。"},
    {7, 19, "・測定は左右・上下・斜め２方向の、全部で８回行います。"},
    {7, 21, "・マウスポインタは画面の右下すみに移動させておいて下さい。"},
    {2, 23, " Enterキーを押すと次の画面に移ります。ESCｷｰで前画面 ↑↓：移動速度調節"},
};

constexpr TextLine kResult[] = {
    {4, 2,  "《盲斑の範囲測定結果》　これがあなたの盲斑の範囲です。"},
    {6, 3,  "もう一度近づいて＋印を注視するとこの範囲が見えないことが確認できます。"},
    {2, 23, "スペースキー:もう一度　 　　F1:コピー 　         　            ESC:終了"},
};

// ---------------------------------------------------------------- state

constexpr int kMouseUnused = -1, kMouseUsed = 1;
constexpr int kSlowest = 100;

constexpr int XC = 319, Y0 = 236;  // screen centre x; the horizontal track and the result's centre

constexpr int IMAX = 8;
struct Direction {
    std::string_view B;  // its name
    int X, Y;            // start
    int DX, DY;          // step
    int BX, BY;          // recorded boundary point
};

// Everything one measurement keeps between screens: the learner's choices, the eight directions and the
// square on its run.
struct Measurement {
    int RL = 0;            // eye under test: 1 right, −1 left, 0 none chosen yet
    std::string RL1, RL2;  // the side under test and the other side, for the texts
    int MS = 0;            // −1: keyboard only; anything else reads the mouse buttons as well
    int TCOUNT = 5;        // ticks between two steps of the square; the learner's to set, kept between measurements
    std::array<Direction, IMAX + 1> D{};  // 1-based, as the learner counts them
    int XM = 0;            // x of the blind spot's centre, between the left and right boundary points
    int X = 0, Y = 0;      // the moving square
    std::string A;         // the last key, or what a button stands for
};
Measurement m;

// The order the boundary points are joined: left, lower left, bottom, lower right, right, upper right, top,
// upper left and back to left.
constexpr int C[] = {0, 1, 7, 4, 6, 2, 8, 3, 5, 1};

// A direction's label is its side whole ("左側"), so that it is looked up as one text.
struct Course {
    std::string_view name;
    int DX, DY;
};
constexpr Course kCourses[IMAX + 1] = {
    // name     step
    {},
    {"左側",   2,  0},
    {"右側",  -2,  0},
    {"上側",   0,  2},
    {"下側",   0, -2},
    {"左上側", 2,  2},
    {"右下側", -2, -2},
    {"左下側", 2, -2},
    {"右上側", -2, 2},
};

// The cells the widest direction label takes (at least the eight the labels have always been cleared with).
int labelWidth() {
    int widest = 8;
    for (const Course& c : kCourses) widest = std::max(widest, displayWidth(tr(c.name)));
    return widest;
}

// ---------------------------------------------------------------- figures

// The cross the learner fixates, left of the tracks for the right eye and right of them for the left.
void fixationCross() {
    const int x = XC - 180 * m.RL;
    fillBox({x - 4, 211.25}, {x + 4, 241.25}, Colour::White);
    fillBox({x - 15, 222.25}, {x + 15, 230.25}, Colour::White);
}

// Text columns beside the cross: the direction's name, and its number standing dark on the cross.
int c1() { return m.RL > 0 ? 15 : 60; }
int c2() { return m.RL > 0 ? 16 : 61; }

void directionLabel(std::string_view name, int number) {
    printAt(c1(), 10, name);
    color(Colour::Black);
    locate(c2(), 12);
    printNumber(number, LineEnd::Stay);
}

// The horizontal track: it starts 100 px beyond the cross and runs 300 px towards the other side.
void horizontalTrack() {
    m.D[1].X = m.RL > 0 ? XC - 100 : XC - 200;
    m.D[2].X = m.RL > 0 ? XC + 200 : XC + 100;
    m.D[1].Y = m.D[2].Y = Y0;
}

const ModeTexts& mode() { return m.MS == kMouseUnused ? kKeyboard : kMouse; }

// One step of the square: show it, read a key (↓ slower, ↑ faster), wait, read the buttons when the mouse
// is in use (both held count as the right one), take the square away and move on.
void stepSquare(int DX, int DY) {
    fillBox({m.X - 5, m.Y - 5}, {m.X + 5, m.Y + 5}, Colour::White);
    m.A = inkey();
    if (m.A == key::kDown && m.TCOUNT < kSlowest) ++m.TCOUNT;
    if (m.A == key::kUp && m.TCOUNT > 0) --m.TCOUNT;
    wait(m.TCOUNT);
    if (m.MS != kMouseUnused) {
        if (mouseDown(MouseButton::Left)) m.A = key::kEnter;
        if (mouseDown(MouseButton::Right)) m.A = key::kSpace;
    }
    fillBox({m.X - 5, m.Y - 5}, {m.X + 5, m.Y + 5}, Colour::Black);
    m.X += DX;
    m.Y += DY;
}

// ---------------------------------------------------------------- title, menus and instructions

void TITLE1() { blindSpotRays(RayPace::Held); }

// Asks for the eye and the mouse; false when the learner backs out with ESC.
bool menus() {
    printAt(4, 22, "↓↑キーで選択し、Enterキーで決定して下さい。");
    const EyeChoice eye = chooseEye();
    if (eye.RL == 0) return false;
    m.RL = eye.RL;
    m.RL1 = eye.RL1;
    m.RL2 = eye.RL2;
    const int mouse = MENUUD1(50, 5, kMouseMenu, MenuAfter::Remove);
    if (mouse == 0) {
        m.RL = 0;
        return false;
    }
    m.MS = mouse == 1 ? kMouseUnused : kMouseUsed;
    locate(4, 22);
    print(std::string(48, ' '), LineEnd::Stay);
    return true;
}

void instructions() {
    color(Colour::LightGrey);
    fixationCross();
    printAt(71, 2, withValues(tr("%1眼用"), {tr(m.RL1)}));
    locate(4, 4);
    print(std::string(45, ' '), LineEnd::Stay);
    printLines(kInstructions);
    printAt(7, 6, withValues(tr("・%1眼を閉じて、%2眼のみで＋印を注視します。"), {tr(m.RL2), tr(m.RL1)}));
    printAt(7, 8, mode().record);
    printAt(7, 17, mode().retry);
    printAt(7, 18, mode().next);
}

// Runs of the square along the horizontal track until Enter or ESC; returns that key.
std::string practice() {
    horizontalTrack();
    directionLabel(kCourses[1].name, 1);
    for (;;) {
        m.X = m.D[1].X;
        m.Y = Y0;
        drawLine({m.D[1].X, Y0}, {m.D[2].X, Y0}, colour(3));
        do {
            stepSquare(2, 0);
        } while (m.X <= m.D[2].X && m.X >= m.D[1].X - 50 && m.A != key::kSpace && m.A != key::kEnter && m.A != key::kEsc);
        if (m.A == key::kEnter || m.A == key::kEsc) return m.A;
    }
}

// The learner moves closer until the test square, 280 px from the cross, vanishes. True for space.
bool ready() {
    const int x = (m.D[1].X + m.D[2].X) / 2 + 50 * m.RL;
    fillBox({x - 5, Y0 - 5}, {x + 5, Y0 + 5}, Colour::White);
    printAt(4, 4, withValues(tr("◎%1眼を閉じて、%2眼で＋を注視し、■が見えなくなる位置まで近づいて下さい。"),
                             {tr(m.RL2), tr(m.RL1)}));
    printAt(4, 6, mode().ready);
    printAt(2, 23, "スペースキー：測定開始 　ESCキー：説明画面へ戻る ");
    const std::string k = waitForKey({key::kSpace, key::kEsc});
    cls();
    return k == key::kSpace;
}

// Menus (when no eye is chosen), instructions with practice, and the ready screen. Leaves RL at 0 when the
// learner backs out to the title page.
void TITLE2() {
    for (;;) {
        cls();
        if (m.RL == 0 && !menus()) return;
        instructions();
        if (practice() == key::kEsc) m.RL = 0;
        cls();
        fixationCross();
        if (m.RL == 0) continue;
        if (ready()) return;
    }
}

void TITLE0() {
    cls();
    printLines(kTitle);
    blindSpotExplanation(5);
    color(Colour::LightGrey);
    TITLE1();
    TITLE2();
    color(Colour::LightGrey);
}

// ---------------------------------------------------------------- measurement

void setCourses() {
    for (int I = 1; I <= IMAX; ++I) {
        m.D[I].B = kCourses[I].name;
        m.D[I].DX = kCourses[I].DX;
        m.D[I].DY = kCourses[I].DY;
    }
    horizontalTrack();
    m.D[3].Y = 136;
    m.D[4].Y = 336;
}

// The vertical and diagonal courses run through the middle of the left and right boundary points. The
// middle is kept 50 px inside the horizontal track's ends, so that every course starts within the field its
// runs may cover and the square stays on the screen whatever was recorded.
void setCoursesThroughTheMiddle() {
    m.XM = std::clamp(CINT((m.D[1].BX + m.D[2].BX) / 2.0), m.D[1].X + 50, m.D[2].X - 50);
    constexpr struct {
        int I, dx, dy;
    } kStarts[] = {{3, 0, -150}, {4, 0, 150}, {5, -100, -100}, {6, 100, 100}, {7, -100, 100}, {8, 100, -100}};
    for (const auto& s : kStarts) {
        m.D[s.I].X = m.XM + s.dx;
        m.D[s.I].Y = Y0 + s.dy;
    }
}

// The track of a direction runs from its start to its partner's.
void track(int I) {
    const int first = I % 2 == 1 ? I : I - 1;
    drawLine({m.D[first].X, m.D[first].Y}, {m.D[first + 1].X, m.D[first + 1].Y}, colour(3));
}

bool offTheField() {
    return m.X > m.D[2].X + 50 || m.X < m.D[1].X - 50 || m.Y > m.D[4].Y || m.Y < m.D[3].Y;
}

void measure() {
    printAt(4, 2, "《測定中》");
    printAt(2, 23, mode().measuring);
    fixationCross();
    setCourses();
    for (int I = 1; I <= IMAX;) {
        directionLabel(m.D[I].B, I);
        m.X = m.D[I].X;
        m.Y = m.D[I].Y;
        fillBox({m.D[1].X, m.D[3].Y}, {m.D[2].X, m.D[4].Y}, Colour::Black);
        track(I);
        do {
            stepSquare(m.D[I].DX, m.D[I].DY);
        } while (!offTheField() && m.A != key::kEnter && m.A != key::kSpace);
        wait(20);
        if (m.A != key::kEnter) continue;  // retried, or gone past without a record: the same direction again
        beep();
        m.D[I].BX = m.X;
        m.D[I].BY = m.Y;
        if (I == 2) setCoursesThroughTheMiddle();
        ++I;
    }
    locate(c1(), 10);
    print(std::string(static_cast<std::size_t>(labelWidth()), ' '), LineEnd::Stay);
    color(Colour::LightGrey);
    locate(c2(), 12);
    print("  ", LineEnd::Stay);
    drawLine({m.XM - 100, 336}, {m.XM + 100, 136}, Colour::Black);
}

// ---------------------------------------------------------------- result

// The outline of the eight points filled in white, with axes through the middle; then F1 makes a hard copy
// at any time from now on. Returns on space; ESC ends the program.
void result() {
    for (int i = 1; i <= IMAX; ++i) {
        const Direction& from = m.D[C[i]];
        const Direction& to = m.D[C[i + 1]];
        drawLine({from.BX, from.BY}, {to.BX, to.BY}, Colour::White);
    }
    // Points that do not close round the fill's start would have the whole window turn white.
    const int seedY = (m.D[3].BY + m.D[4].BY) / 2;
    if (paintEnclosed({m.XM, seedY}, Colour::White)) paint({m.XM, seedY}, Colour::White, Colour::White);
    drawLine({m.XM - 150, Y0}, {m.XM + 150, Y0}, colour(3));
    drawLine({m.XM, Y0 - 150}, {m.XM, Y0 + 150}, colour(3));
    drawLine({m.XM - 100, Y0 - 100}, {m.XM + 100, Y0 + 100}, colour(3));
    drawLine({m.XM - 100, Y0 + 100}, {m.XM + 100, Y0 - 100}, colour(3));
    printLines(kResult);

    onFunctionKey(1, [] { hardCopy(); });
    functionKeyTrap(1, Trap::On);
    spaceOrEnd();
    cls();
}

void scotoma() {
    setCaption(kCaption);
    m.TCOUNT = 5;
    for (;;) {
        m.RL = 0;
        do {
            TITLE0();
        } while (m.RL == 0);
        measure();
        result();
    }
}

}  // namespace

int main(int argc, char** argv) { return programMain(argc, argv, scotoma); }
