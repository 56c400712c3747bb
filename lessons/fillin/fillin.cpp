// The brain fills in the blind spot: the learner places and sizes a white disc so that it vanishes in the
// blind spot of one eye, then sees a coloured field with a hole at the disc, and a bar interrupted there,
// both looking whole while the eye stays on the cross.
#include <algorithm>
#include <string>

#include "orris/eye.h"
#include "orris/figures.h"
#include "orris/frame.h"
#include "orris/language.h"
#include "orris/page_text.h"
#include "orris/runtime.h"

using namespace orris;
using namespace orris::toolkit;

namespace {

constexpr std::string_view kCaption = "《 盲斑の補完 》    FILLIN  ver.1";

// ---------------------------------------------------------------- texts

// The explanation of the blind spot stands between the heading and these lines.
constexpr TextLine kTitle[] = {
    {4, 2,  "◎ 盲斑（盲点）の補完"},
    {4, 14, "盲斑では何も見えないはずなのに、"},
    {4, 15, "ふだん私たちは、視野の一部が欠けて"},
    {4, 16, "いるようには感じない。"},
    {4, 17, "これは、盲斑の部分を周りの情報をもとに", Colour::Yellow},
    {4, 18, "脳がおぎなう（補完する）からである。", Colour::Yellow},
    {2, 21, "リターンキーで開始　　ESCｷｰで終了"},
};

constexpr TextLine kSetting[] = {
    {3, 4,  "　その姿勢のまま●を少しずつ大きくし、●全体が見えなくなる範囲で"},
    {3, 5,  "　いちばん大きい円にして下さい。"},
    {3, 6,  "  ［ ＋:大きく　　－:小さく　  ↑↓←→キーで位置も変更可能。］"},
    {3, 18, "　設定ができたら、●が見えないままの状態でスペースキーを押して下さい。"},
    {3, 22, "スペースキー：次画面　 　ESCキー：前画面へ戻る "},
};

// What stays below the patterns while the disc can still be resized.
constexpr TextLine kFilledIn[] = {
    {3, 19, "　盲斑の部分は見えないはずなのに、その部分が補完されて見えてしまいますよ。"},
    {3, 20, "  円の大きさは変更できます　［ ＋:大きく　　－:小さく　］"},
};

// ---------------------------------------------------------------- state

int RL = 0;  // eye: 1 right, −1 left
std::string RL1, RL2;  // the side under test and the other side, for the texts

// The disc: centre (X1, Y1) and radius R; it starts at (X0, Y0), 280 px from the cross, and may move 50 px
// either way.
int X0 = 0;
constexpr int Y0 = 210;
int X1 = 0, Y1 = 0, R = 25;
constexpr int kSmallest = 25, kLargest = 60, kReach = 50;

constexpr Colour kField = colour(13);

// The disc stays between the position page's text rows (below row 6, above row 18), the patterns between
// theirs (below row 3, above row 19), whatever the disc's size and place.
constexpr int kDiscTop = 7 * 18, kDiscBottom = 18 * 18 - 1;
constexpr int kFieldTop = 4 * 18 + 2, kFieldBottom = 19 * 18 - 3;  // a little apart from the text
int inField(int y) { return std::clamp(y, kFieldTop, kFieldBottom); }
bool discFits(int y, int radius) { return y - radius >= kDiscTop && y + radius <= kDiscBottom; }

// ---------------------------------------------------------------- keys

// "+" shares its key with ";" (and "ﾚ" in kana mode), "-" with "=" (and "ﾎ").
bool larger(std::string_view k) { return k == "+" || k == ";" || k == "ﾚ"; }
bool smaller(std::string_view k) { return k == "-" || k == "=" || k == "ﾎ"; }

// ---------------------------------------------------------------- figures

void fixationCross() {
    const int x = 319 - 180 * RL;
    fillBox({x - 4, 185}, {x + 4, 215}, Colour::White);
    fillBox({x - 15, 196}, {x + 15, 204}, Colour::White);
}

void disc() { fillCircle({X1, Y1}, R, Colour::White); }
void eraseDisc() { fillBox({X1 - R, Y1 - R}, {X1 + R, Y1 + R}, Colour::Black); }

// The disc changed by one step: erased, then drawn anew.
void redrawWith(int& value, int by) {
    eraseDisc();
    value += by;
    disc();
}

// A black disc inside a rim.
void hole(int radius, Colour rim) {
    fillCircle({X1, Y1}, radius, Colour::Black);
    drawCircle({X1, Y1}, radius, rim);
}

// ---------------------------------------------------------------- pages

// Every page reads its own keys (the sweep, the menu, the disc's loops) and returns the one that ends it.

// The sweep goes on until Enter; ESC ends the lesson.
std::string TITLE1() {
    cls();
    printLines(kTitle);
    blindSpotExplanation(4);
    color(Colour::LightGrey);
    blindSpotRays(RayPace::Brisk);
    return key::kEnter;
}

std::string TITLE2() {
    cls();
    printAt(4, 22, "↓↑キーで選択し、リターンキーで決定して下さい。");
    const EyeChoice eye = chooseEye();
    if (eye.RL == 0) return key::kEsc;
    RL = eye.RL;
    RL1 = eye.RL1;
    RL2 = eye.RL2;
    return key::kEnter;
}

// Moves or resizes the disc one step at a time, within its limits, until space or ESC.
std::string TITLE3() {
    const int left = RL > 0 ? 219 : 119, right = RL > 0 ? 519 : 419;
    X0 = CINT((left + right) / 2.0) + 50 * RL;
    cls();
    fixationCross();
    printAt(1, 0, withValues(tr("%1眼用"), {tr(RL1)}), Colour::Yellow);
    printAt(59, 0, "盲斑の位置設定画面  ", Colour::Yellow);
    color(Colour::LightGrey);
    R = kSmallest;
    X1 = X0;
    Y1 = Y0;
    disc();
    printAt(3, 2,
            withValues(tr("◎%1眼を閉じて、%2眼で＋を注視し、●が見えなくなる位置まで近づいて下さい。"), {tr(RL2), tr(RL1)}));
    printLines(kSetting);
    printLine(kFilledIn[0]);

    std::string k;
    for (;;) {
        k = inkey();
        if (larger(k) && R < kLargest && discFits(Y1, R + 1)) {
            ++R;
            disc();  // over the smaller one
        } else if (smaller(k) && R > kSmallest) {
            redrawWith(R, -1);
        } else if (k == key::kUp && Y1 > Y0 - kReach && discFits(Y1 - 1, R)) {
            redrawWith(Y1, -1);
        } else if (k == key::kDown && Y1 < Y0 + kReach && discFits(Y1 + 1, R)) {
            redrawWith(Y1, 1);
        } else if (k == key::kLeft && X1 > X0 - kReach) {
            redrawWith(X1, -1);
        } else if (k == key::kRight && X1 < X0 + kReach) {
            redrawWith(X1, 1);
        }
        if (k == key::kEsc || k == key::kSpace) break;
    }
    for (int row : {2, 4, 5, 6}) {
        locate(3, row);
        print(std::string(76, ' '), LineEnd::Stay);
    }
    locate(3, 18);
    print(std::string(75, ' '), LineEnd::Stay);
    printLines(kFilledIn);
    return k;
}

// A field in colour 13 with a black hole exactly at the disc.
void pattern1() {
    printAt(59, 0, "盲斑の補完確認画面１", Colour::Yellow);
    color(Colour::LightGrey);
    printLines(kFilledIn);
    fillBox({X1 - 60, inField(Y1 - 60)}, {X1 + 60, inField(Y1 + 60)}, Colour::Black);
    drawCircle({X1, Y1}, R, kField);
    drawBox({X1 - 2 * R, inField(Y1 - 2 * R)}, {X1 + 2 * R, inField(Y1 + 2 * R)}, kField);
    paint({X1 + R + 2, Y1}, kField, kField);
    printAt(2, 22, "ｽﾍﾟｰｽｷｰ：次のパターン    ESCｷｰ：盲斑位置設定画面へ戻る");
    printAt(4, 2,
            withValues(tr("《盲斑の補完》  %1眼で＋印を注視すると、盲斑の部分にも色がついて見えます。"), {tr(RL1)}));
    printAt(4, 3, "情報のない盲斑の部分を周囲の情報をもとに脳で補完しているのです。");
}

// A white bar interrupted by a black disc inside a white ring.
void pattern2() {
    printAt(59, 0, "盲斑の補完確認画面２", Colour::Yellow);
    color(Colour::LightGrey);
    printAt(4, 2,
            withValues(tr("《盲斑の補完》  %1眼で＋印を注視すると、盲斑の部分にも縦線が見えませんか。"), {tr(RL1)}));
    printAt(2, 22, "ｽﾍﾟｰｽｷｰ：前のパターン    ESCｷｰ：終了                  ");
    fillBox({X1 - 120, inField(Y1 - 120)}, {X1 + 120, inField(Y1 + 120)}, Colour::Black);
    fillCircle({X1, Y1}, R + 15, Colour::White);
    hole(R + 2, Colour::White);
    fillBox({X1 - 5, inField(Y1 - 3 * R)}, {X1 + 5, Y1 - R - 2}, Colour::White);
    fillBox({X1 - 5, inField(Y1 + 3 * R)}, {X1 + 5, Y1 + R + 2}, Colour::White);
    for (int row : {19, 20}) {
        locate(3, row);
        print(std::string(75, ' '), LineEnd::Stay);
    }
}

// The field around the disc, drawn over the position page whose cross stays: the disc may be resized until
// space or Enter; ESC goes back to the setting.
std::string TITLE4() {
    pattern1();
    for (;;) {
        const std::string k = inkey();
        if (larger(k) && R < kLargest) {
            drawCircle({X1, Y1}, R, Colour::Black);
            ++R;
            hole(R, Colour::White);
        } else if (smaller(k) && R > kSmallest) {
            drawCircle({X1, Y1}, R, kField);
            --R;
            drawBox({X1 - R - 2, Y1 - R - 2}, {X1 + R + 2, Y1 + R + 2}, Colour::White);
            hole(R, Colour::White);
            drawBox({X1 - R - 2, Y1 - R - 2}, {X1 + R + 2, Y1 + R + 2}, kField);
            drawCircle({X1, Y1}, R, kField);
        } else if (k == key::kEsc) {
            cls();
            return k;
        } else if (k == key::kSpace || k == key::kEnter) {
            return k;
        }
    }
}

// The bar over the field: space takes it away for the field again; ESC ends the lesson.
std::string TITLE5() {
    pattern2();
    const std::string k = waitForKey({key::kSpace, key::kEsc});
    if (k == key::kSpace) fillBox({X1 - 5, inField(Y1 - 3 * R)}, {X1 + 5, inField(Y1 + 3 * R)}, Colour::Black);
    return k;
}

constexpr int kFieldPage = 4;

const Lesson kFillin{
    .caption = kCaption,
    .captionAt = CaptionAt::Start,
    .pages = {TITLE1, TITLE2, TITLE3, TITLE4, TITLE5},
    .keys = {{kSpaceKey, On::LastPage,   Action::GoTo, {}, kFieldPage},
             {kEscKey,   On::LastPage,   Action::End},
             {kEnterKey, On::EveryPage,  Action::Next},
             {kSpaceKey, On::EveryPage,  Action::Next},
             {kEscKey,   On::AfterFirst, Action::Previous}},
};

}  // namespace

int main(int argc, char** argv) {
    return programMain(argc, argv, [] { runLesson(kFillin); });
}
