#include "orris/mouse_experiments.h"

#include <span>

#include "orris/figures.h"
#include "orris/runtime.h"

namespace orris::toolkit {

namespace {

// The colours of the figures, by what they paint.
constexpr Colour kBlack = colour(0), kWhite = colour(15);
constexpr Colour kDark = colour(1), kBow = colour(5), kEye = colour(3);  // kDark: tail, knot, fold of the back
constexpr Colour kSyringe = colour(3);
constexpr Colour kCell = colour(13), kCapsule = colour(11);
constexpr Colour kRough = colour(13), kSmooth = colour(11);
constexpr Colour kCross = colour(1);

// One drawing step of a figure, relative to the figure's origin.
enum class Kind { Disc, Circle, Arc, Line, Paint, Box };
struct Stroke {
    Kind kind;
    int x1, y1, x2, y2;
    double r, aspect, start, end;
    Colour c;
};
constexpr Stroke disc(int x, int y, double r, Colour c) { return {Kind::Disc, x, y, 0, 0, r, 1, 0, 0, c}; }
constexpr Stroke ring(int x, int y, double r, Colour c) { return {Kind::Circle, x, y, 0, 0, r, 1, 0, 0, c}; }
constexpr Stroke arc(int x, int y, double r, double aspect, double start, double end, Colour c) {
    return {Kind::Arc, x, y, 0, 0, r, aspect, start, end, c};
}
constexpr Stroke seg(int x1, int y1, int x2, int y2, Colour c) { return {Kind::Line, x1, y1, x2, y2, 0, 0, 0, 0, c}; }
constexpr Stroke fill(int x, int y, Colour c) { return {Kind::Paint, x, y, 0, 0, 0, 0, 0, 0, c}; }
constexpr Stroke box(int x1, int y1, int x2, int y2, Colour c) { return {Kind::Box, x1, y1, x2, y2, 0, 0, 0, 0, c}; }

void draw(int X, int Y, std::span<const Stroke> strokes) {
    for (const Stroke& s : strokes) {
        const Pt p{X + s.x1, Y + s.y1};
        const Pt p2{X + s.x2, Y + s.y2};
        switch (s.kind) {
            case Kind::Disc: fillCircle(p, s.r, s.c); break;
            case Kind::Circle: drawCircle(p, s.r, s.c); break;
            case Kind::Arc: drawCircle(p, s.r, s.c, {s.aspect, s.start, s.end}); break;
            case Kind::Line: drawLine(p, p2, s.c); break;
            case Kind::Paint: paint(p, s.c, s.c); break;
            case Kind::Box: fillBox(p, p2, s.c); break;
        }
    }
}

constexpr Stroke kMouseBody[] = {
    disc(21, 21, 16, kWhite),
    disc( 4,  7,  8, kWhite),
    disc(38,  7,  8, kWhite),
};

constexpr Stroke kNezumi1[] = {
    arc (19,  25,  3, 2.0, 0.5, 1.0, kDark),  // fold of the back
    arc (18,  25,  3, 2.0, 0.5, 1.0, kDark),
    seg (-12, 21,  0, 30, kBow),  // bow
    seg (-12, 30,  0, 21, kBow),
    seg (-12, 30, -12, 21, kBow),
    seg (  0, 30,  0, 21, kBow),
    fill(-11, 26, kBow),
    fill( -1, 26, kBow),
    arc (  5, 23, 11, 1.8, 0.0, 0.5, kDark),  // tail
    arc (  4, 23, 11, 1.8, 0.0, 0.5, kDark),
    box ( -2, 19, -3, 24, kDark),  // knot
};

constexpr Stroke kNezumi2[] = {
    ring(21, 26,  2, kBlack),  // nose
    fill(21, 26, kBlack),
    seg (31, 31, 11, 21, kBlack),  // whiskers
    seg (11, 31, 31, 21, kBlack),
    seg (33, 26,  9, 26, kBlack),
    arc (36, 23, 11, 1.5, 0.0, 0.35, kDark),  // tail
    arc (37, 23, 11, 1.5, 0.0, 0.35, kDark),
    box (46, 19, 47, 24, kDark),  // knot
    ring(14, 16,  2, kEye),  // eyes
    ring(27, 16,  2, kEye),
    seg (41, 21, 53, 30, kBow),  // bow
    seg (41, 30, 53, 21, kBow),
    seg (41, 30, 41, 21, kBow),
    seg (53, 30, 53, 21, kBow),
    fill(42, 26, kBow),
    fill(52, 26, kBow),
};

constexpr Stroke kNezumi4[] = {
    disc(21, 21, 16, kWhite),
    disc(38,  7,  8, kWhite),
    disc(40, 31,  8, kWhite),
    arc ( 6, 25, 13, 1.5, 0.0, 0.4, kDark),  // tail
    arc ( 5, 25, 13, 1.5, 0.0, 0.4, kDark),
};

// Relative to (X0−5, Y0−5).
constexpr Stroke kSyringeStrokes[] = {
    seg ( -7,  -2,  8, 13, kSyringe),  // barrel
    seg ( -2,  -7, 13,  8, kSyringe),
    seg ( -7,  -2, -2, -7, kSyringe),
    seg (  8,  13, 13,  8, kSyringe),
    fill(  5,   5, kSyringe),
    seg (-10, -10, 18, 18, kSyringe),  // rod and needle
    seg ( -9, -10, 14, 13, kSyringe),
    seg (-11, -10, 13, 14, kSyringe),
    seg (-14,  -6, -6, -14, kSyringe),  // plunger head
    seg (-14,  -7, -7, -14, kSyringe),
};

// The two oval cells of a pair, open towards each other, at radius r.
void cellPair(int X, int Y, double r, Colour c) {
    drawCircle({X + 3, Y + 12}, r, c, {0.7, 0.1, 0.9});
    drawCircle({X + 21, Y + 12}, r, c, {0.7, 0.6, 1});
    drawCircle({X + 21, Y + 12}, r, c, {0.7, 0, 0.4});
}

void cellBody(int X, int Y, int wallEnd) {
    cellPair(X, Y, 12, kCell);
    fillBox({X + 7, Y + 8}, {X + 17, Y + 16}, kBlack);
    drawLine({X + 12, Y + 8}, {X + 12, wallEnd}, kCell);
}

bool hasRough(Colonies c) { return c == Colonies::Rough || c == Colonies::RoughAndSmooth; }
bool hasSmooth(Colonies c) { return c == Colonies::Smooth || c == Colonies::RoughAndSmooth; }

}  // namespace

void NEZUMI1(int X0, int Y0) {
    color(Colour::LightGrey);
    draw(X0, Y0, kMouseBody);
    draw(X0, Y0, kNezumi1);
}

void NEZUMI2(int X0, int Y0) {
    color(Colour::LightGrey);
    draw(X0, Y0, kMouseBody);
    draw(X0, Y0, kNezumi2);
}

void NEZUMI4(int X0, int Y0) {
    color(Colour::LightGrey);
    draw(X0, Y0, kNezumi4);
}

void CELLR(int X, int Y) {
    cellBody(X, Y, Y + 18);
}

void CELLS(int X, int Y) {
    for (int I = 1; I <= 4; ++I) cellPair(X, Y, 12 + I, kCapsule);
    cellBody(X, Y, Y + 17);
}

void BATSU(int X, int Y) {
    const int cx = X + 12, cy = Y + 10;
    for (int I = 0; I <= 6; ++I) drawLine({cx - 17 - I, cy - 23 + I}, {cx + 23 - I, cy + 17 + I}, kCross);
    for (int I = 0; I <= 6; ++I) drawLine({cx + 17 + I, cy - 23 + I}, {cx - 23 + I, cy + 17 + I}, kCross);
}

void INJECTION(int X0, int Y0) {
    draw(X0 - 5, Y0 - 5, kSyringeStrokes);
}

void COLONY(int X, int Y, Colonies grown, const DishForm& form) {
    drawCircle({X + form.radius, Y + form.radius}, form.radius);
    if (hasRough(grown)) {
        for (int n = 0; n < 20; ++n) {
            const int XX = CINT(form.roughSpread * rnd()), YY = CINT(form.roughSpread * rnd());
            const Pt at{X + 10 + XX, Y + 10 + YY};
            if (form.dots == ColonyDots::Rings) drawCircle(at, 2, kRough);
            else fillCircle(at, 2, kRough);
        }
    }
    if (hasSmooth(grown)) {
        for (int n = 0; n < 20; ++n) {
            const int XX = CINT(form.smoothSpread * rnd()), YY = CINT(form.smoothSpread * rnd());
            const int cx = X + 15 + XX, cy = Y + 15 + YY;
            if (form.dots == ColonyDots::Solid) {
                fillCircle({cx, cy}, 5, kSmooth);
                continue;
            }
            drawCircle({cx, cy}, 5, kSmooth);
            // Nested rings, twice, fill the smooth colony solid.
            for (int J = 1; J <= 4; ++J) {
                drawCircle({cx, cy}, J, kSmooth);
                drawCircle({cx, cy + 1}, J, kSmooth);
            }
        }
    }
}

void injectionSequence(const InjectionRow& row, InjectionTiming timing) {
    ARROW(row.a1, row.a2, row.ya);
    NEZUMI1(row.m1x, row.m1y);
    wait(100);
    INJECTION(row.m1x, row.m1y);
    for (int n = 0; n < timing.beepsAtInjection; ++n) beep();
    wait(100);
    ARROW(row.a3, row.a4, row.ya);
    NEZUMI1(row.m2x, row.m2y);
    wait(100);
    beep();
    fillBox({row.ex0, row.ey0}, {row.ex1, row.ey1}, kBlack);
    if (row.result == Outcome::Dies) NEZUMI4(row.m2x, row.m2y);
    else NEZUMI2(row.m2x, row.m2y);
    wait(timing.lastWait);
}

}  // namespace orris::toolkit
