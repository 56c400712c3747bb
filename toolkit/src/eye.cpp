#include "orris/eye.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "orris/frame.h"
#include "orris/page_text.h"
#include "orris/runtime.h"
#include "orris/text.h"

namespace orris::toolkit {

namespace {

constexpr Colour kInnerBall = colour(13), kOuterBall = colour(15), kNerve = colour(13), kNerveExit = colour(15);
constexpr Colour kLeader = colour(11), kCornea = colour(15), kLens = colour(7);
constexpr Colour kObjectLine = colour(2), kObject = colour(15), kRay = colour(3), kBlindRay = colour(5);

struct EyeArc {
    int radius;
    double start, end;
    Colour c;
};

// The eyeball opens upwards (0.65–0.85 of a turn) towards the objects; the optic nerve leaves through the
// gap in its lower left.
constexpr EyeArc kEyeball[] = {
    // radius  from     to     colour
    {72,       0,       0.33,  kInnerBall},
    {72,       0.35,    0.65,  kInnerBall},
    {72,       0.85,    1,     kInnerBall},
    {71,       0,       0.33,  kInnerBall},
    {71,       0.35,    0.65,  kInnerBall},
    {71,       0.85,    1,     kInnerBall},
    {80,       0,       0.315, kOuterBall},
    {80,       0.3575,  0.65,  kOuterBall},
    {80,       0.85,    1,     kOuterBall},
};

struct Segment {
    int x1, y1, x2, y2;
    Colour c;
};

constexpr Segment kOpticNerve[] = {
    {400, 360, 370, 405, kNerve},      // the nerve's two sides
    {418, 372, 397, 405, kNerve},
    {408, 357, 410, 363, kNerveExit},  // where it leaves the eyeball
    {417, 362, 410, 363, kNerveExit},
    {382, 405, 409, 362, kNerve},      // its fibres
    {383, 405, 410, 362, kNerve},
    {384, 405, 411, 362, kNerve},
};

struct Label {
    int column, row;
    std::string_view text;
    Segment leader;
    int englishColumn;  // the English names under the eye are longer: they end where the Japanese ones do
};

constexpr Label kLabels[] = {
    {69, 13, "水晶体", {485, 245, 550, 245, kLeader}, 69},
    {69, 16, "網膜",   {520, 293, 550, 293, kLeader}, 69},
    {39, 19, "盲斑",   {409, 362, 350, 345, kLeader}, 33},
    {39, 21, "視神経", {365, 375, 400, 375, kLeader}, 34},
};

// The lens's everyday name, under its label: the label row has no room for both.
constexpr int kLensAliasColumn = 69, kLensAliasRow = 14;
constexpr std::string_view kLensAlias = "（レンズ）";

struct LensArc {
    int x, y, radius;
    double aspect, start, end;
    Colour c;
};

constexpr LensArc kCorneaAndLens[] = {
    // centre      radius  aspect  from   to     colour
    {450, 308,     60,     1.5,    0.63,  0.88,  kCornea},  // cornea, inner and outer
    {450, 308,     68,     1.5,    0.63,  0.88,  kCornea},
    {450, 290,     55,     1,      0.65,  0.85,  kLens},    // lens, front and back face
    {450, 200,     55,     1,      0.15,  0.35,  kLens},
};

// Short lines: the rays fan out to their right.
constexpr std::string_view kExplanation[] = {
    "目に入った光は水晶体（レンズ）を",
    "通り、網膜に像を結ぶ。網膜の",
    "視細胞が光を受けて興奮し、その",
    "興奮が視神経を通って脳に伝わる。",
    "視神経が眼球から出ていく部分には",
    "視細胞がないので、そこに結んだ",
    "像は感じることができない。",
    "この部分を「盲斑（盲点）」という。",
    "盲斑は点ではなく、広がりをもつ。",
};

void drawSegment(const Segment& s) { drawLine({s.x1, s.y1}, {s.x2, s.y2}, s.c); }

// The object line and the blind spot: positions X with 45 < X < 75 image on the blind spot; the fan of
// such objects runs from 46 to 76.
constexpr int kObjectY = 50, kObjectHalf = 5;
constexpr int kSweepFrom = 180, kSweepStep = 7;
constexpr int kBlindFrom = 45, kBlindTo = 75;
constexpr int kFanFrom = 46, kFanTo = 76;

// Ticks the animation holds.
struct Holds {
    int position, blindSpot;
};
constexpr Holds kHeld{10, 100};
// Undelayed, the sweep would flash across in a fraction of a second; a short hold keeps it an animation.
constexpr Holds kBrisk{5, 0};
constexpr int kFanHold = 120;

struct Note {
    int column, row;
    std::string_view text;
};
constexpr Note kOnBlindSpot[] = {
    {57, 7, "盲斑に結像しました"},
    {59, 8, "見ることはできません"},
};
// Left of the fan, ending a column short of its rays, so that no character stands on them.
constexpr Note kFanNote[] = {
    {40, 4, "この範囲は"},
    {40, 5, "盲斑に結像します。"},
    {40, 7, "見ることができない"},
    {40, 8, "範囲です"},
};

void show(std::span<const Note> notes) {
    for (const Note& n : notes) {
        locate(n.column, n.row);
        print(n.text, LineEnd::Stay);
    }
}

void blank(std::span<const Note> notes) {
    for (const Note& n : notes) {
        locate(n.column, n.row);
        print(std::string(static_cast<std::size_t>(displayWidth(tr(n.text))), ' '), LineEnd::Stay);
    }
}

void ray(int X, Colour c) {
    const double u = PLOTX(X);
    drawLine({kEyeX + X, kObjectY}, {kEyeX + u, 245 - 195 * u / X}, c);
}

void object(int X, Colour c) {
    fillBox({kEyeX + X - kObjectHalf, kObjectY - 11}, {kEyeX + X + kObjectHalf, kObjectY - 1}, c);
}

bool onBlindSpot(int X) { return X > kBlindFrom && X < kBlindTo; }

// One key: true for Enter; ESC ends the program; anything else is dropped.
bool enterPressed() {
    const std::string k = inkey();
    if (k == key::kEsc) endProgram();
    return k == key::kEnter;
}

// The 52 object positions of one sweep in direction P (+1 rightwards).
template <typename Step>
bool sweep(int P, Step step) {
    for (int X = -kSweepFrom * P; P > 0 ? X <= kSweepFrom : X >= -kSweepFrom; X += kSweepStep * P)
        if (step(X)) return true;
    return false;
}

}  // namespace

void EYEDRAW() {
    for (const EyeArc& a : kEyeball) drawCircle({kEyeX, kEyeY}, a.radius, a.c, {1, a.start, a.end});
    for (const Segment& s : kOpticNerve) drawSegment(s);
    for (const Label& l : kLabels) {
        locate(language() == Language::English ? l.englishColumn : l.column, l.row);
        print(l.text, LineEnd::Stay);
        drawSegment(l.leader);
    }
    locate(kLensAliasColumn, kLensAliasRow);
    print(kLensAlias, LineEnd::Stay);
}

void blindSpotExplanation(int firstRow) {
    int row = firstRow;
    for (std::string_view line : kExplanation) printAt(4, row++, line);
}

void KAKUMAKU() {
    for (const LensArc& a : kCorneaAndLens) drawCircle({a.x, a.y}, a.radius, a.c, {a.aspect, a.start, a.end});
}

double PLOTX(double X) {
    // The retina point on the ray from the object through the nodal point, on the side opposite the object:
    // a root of (X² + A²)·u² + 2·A·B·X·u + (B² − R²)·X² = 0, in single precision.
    constexpr float A = 195, B = 55, R = 69;
    const float x = static_cast<float>(X);
    const float C = 2 * A * B * x;
    const float D = C * C;
    const float E = 4 * (x * x + A * A) * (B * B * x * x - R * R * x * x);
    const float F = 2 * (x * x + A * A);
    const float PM = x < 0 ? -1.0f : 1.0f;
    return (-C - PM * std::sqrt(D - E)) / F;
}

void blindSpotRays(RayPace pace) {
    const Holds hold = pace == RayPace::Held ? kHeld : kBrisk;
    EYEDRAW();
    for (int P = 1;; P = -P) {
        // The object travels along the line; every ray stays, building a fan.
        const bool entered = sweep(P, [&](int X) {
            drawLine({270, kObjectY}, {630, kObjectY}, kObjectLine);
            object(X, kObject);
            wait(hold.position);
            Colour c = kRay;
            if (onBlindSpot(X)) {
                c = kBlindRay;
                beep();
                show(kOnBlindSpot);
                wait(hold.blindSpot);
            } else {
                blank(kOnBlindSpot);
            }
            ray(X, c);
            if (enterPressed()) return true;
            object(X, colour(0));
            KAKUMAKU();
            return false;
        });
        if (entered) return;

        // Only the rays of the blind spot remain, then the whole range the eye cannot see.
        const bool clearing = sweep(P, [](int X) {
            if (!onBlindSpot(X)) ray(X, colour(0));
            return enterPressed();
        });
        if (clearing) return;
        KAKUMAKU();
        for (int X = kFanFrom; X <= kFanTo; ++X) {
            ray(X, kBlindRay);
            if (enterPressed()) return;
        }
        show(kFanNote);
        if (enterPressed()) return;
        wait(kFanHold);
        blank(kFanNote);
        for (int X = kFanFrom; X <= kFanTo; ++X) {
            ray(X, colour(0));
            if (enterPressed()) return;
        }
        KAKUMAKU();
    }
}

int MENUUD1(int MX, int MY, std::span<const std::string_view> MNU, MenuAfter CR) {
    const int MNUMAX = static_cast<int>(MNU.size()) - 1;
    // As wide as its widest text in the run's language (in Japanese, the question).
    int W = 0;
    for (std::string_view item : MNU) W = std::max(W, displayWidth(tr(item)));
    const int X0 = 8 * (MX - 1) - 3, Y0 = 18 * (MY - 1) - 3, X1 = 8 * (MX + W) - 3;
    const int YB = 18 * (MY + MNUMAX + 1);
    constexpr Colour kBody = colour(13), kTitleBar = colour(11), kInk = colour(0), kLit = colour(7);

    fillBox({X0 - 3, Y0 - 3}, {X1 + 9, YB + 13}, colour(0));
    drawBox({X0 - 3, Y0 - 3}, {X1 + 9, YB + 13}, kBody);
    fillBox({X0, 18 * MY + 6}, {X1 + 6, YB + 10}, kBody);
    fillBox({X0, Y0}, {X1 + 6, 18 * MY + 3}, kTitleBar);
    color(kInk);
    locate(MX - 1, MY - 1);
    print(MNU[0], LineEnd::Stay);
    for (int i = 1; i <= MNUMAX; ++i) {
        locate(MX, MY + i);
        print(MNU[static_cast<std::size_t>(i)], LineEnd::Stay);
    }

    // The highlighted item stands light on a black bar.
    auto mark = [&](int I, Colour bar, Colour ink) {
        fillBox({X0 + 8, Y0 + 18 * I + 21}, {X1, Y0 + 18 * I + 37}, bar);
        color(ink);
        locate(MX, MY + I);
        print(MNU[static_cast<std::size_t>(I)], LineEnd::Stay);
        color(kInk);
    };
    int I = 1;
    mark(I, colour(0), kLit);
    std::string A;
    for (;;) {
        A = inkey();
        if (A == key::kEsc || A == key::kEnter) break;
        if (A != key::kUp && A != key::kDown) continue;
        mark(I, kBody, kInk);
        if (A == key::kDown) I = I < MNUMAX ? I + 1 : 1;
        else I = I > 1 ? I - 1 : MNUMAX;
        mark(I, colour(0), kLit);
    }

    color(kLit);
    if (CR == MenuAfter::Remove || A == key::kEsc) {
        fillBox({X0 - 4, Y0 - 4}, {X1 + 10, YB + 13}, colour(0));
        const std::string blanks(static_cast<std::size_t>(W), ' ');
        locate(MX - 1, MY - 1);
        print(blanks, LineEnd::Stay);
        for (int row = MY; row <= MY + MNUMAX; ++row) {
            locate(MX, row);
            print(blanks, LineEnd::Stay);
        }
    }
    return A == key::kEsc ? 0 : I;
}

EyeChoice chooseEye() {
    static constexpr std::string_view kEyes[] = {"右眼か左眼か", "右眼", "左眼"};
    switch (MENUUD1(25, 5, kEyes, MenuAfter::Remove)) {
        case 0: return {};
        case 1: return {1, "右", "左"};
        default: return {-1, "左", "右"};
    }
}

void spaceOrEnd() {
    if (waitForKey({key::kSpace, key::kEsc}) == key::kSpace) return;
    cls();
    endProgram();
}

}  // namespace orris::toolkit
