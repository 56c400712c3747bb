#include "orris/phage.h"

#include <span>

#include "orris/figures.h"

namespace orris::toolkit {

namespace {

// A point of a phage figure: (X1, Y1) plus fx·L, fy·L, in single precision; the runtime rounds the fractions.
Pt at(int X1, int Y1, int L, float fx, float fy) {
    return {static_cast<float>(X1) + fx * static_cast<float>(L), static_cast<float>(Y1) + fy * static_cast<float>(L)};
}

// One stroke of a phage, in size units from the head's apex.
struct Stroke {
    float x1, y1, x2, y2;
};

// The meander of DNA packed in the head.
constexpr Stroke kDna[] = {
    {0.3f, 1.0f, 1.7f, 1.0f},
    {1.7f, 1.0f, 1.7f, 1.4f},
    {0.3f, 1.4f, 1.7f, 1.4f},
    {0.3f, 1.8f, 0.3f, 1.4f},
    {0.3f, 1.8f, 1.7f, 1.8f},
    {0.3f, 2.2f, 1.7f, 2.2f},
    {1.7f, 1.8f, 1.7f, 2.2f},
};

void strokes(int X1, int Y1, int L, std::span<const Stroke> s, Colour c) {
    for (const Stroke& k : s) drawLine(at(X1, Y1, L, k.x1, k.y1), at(X1, Y1, L, k.x2, k.y2), c);
}

}  // namespace

void ECOLI(int X, int Y, int M, Colour CL, Colour CL2) {
    const int R = CINT(10.0 * M / 10), LX = CINT(80.0 * M / 10), LY = CINT(40.0 * M / 10);
    drawCircle({X + R, Y + R}, R, CL, {1, 0.5, 0.75});
    drawLine({X + R, Y}, {X + LX, Y}, CL);
    drawCircle({X + LX, Y + R}, R, CL, {1, 0.75, 1});
    drawLine({X + LX + R, Y + R}, {X + LX + R, Y + R + LY}, CL);
    drawCircle({X + LX, Y + R + LY}, R, CL, {1, 0, 0.25});
    drawLine({X + LX, Y + 2 * R + LY}, {X + R, Y + 2 * R + LY}, CL);
    drawCircle({X + R, Y + LY + R}, R, CL, {1, 0.25, 0.5});
    drawLine({X, Y + LY + R}, {X, Y + R}, CL);
    drawCircle({X + 0.5 * R + 0.5 * LX, Y + R + 0.5 * LY}, 0.8 * LY, CL2, {.aspect = 0.7});
}

void ECOLI(int X, int Y, Colour CL, Colour CL2) { ECOLI(X, Y, 10, CL, CL2); }

void PHAGE1(int X1, int Y1, int L, Colour CL, Colour CL2, phage::Core SW) {
    const float tail = SW == phage::Core::Out ? 5.0f : 4.0f;
    const Stroke coat[] = {
        // from          to
        {1.0f,  0.0f, 0.0f, 0.8f},  // head, left
        {0.0f,  0.8f, 0.0f, 2.5f},
        {0.7f,  3.0f, 0.0f, 2.5f},
        {0.7f,  3.0f, 0.7f, tail},  // tail, left
        {0.7f,  4.0f, -0.2f, 3.0f},  // fibre, left
        {-1.0f, 5.0f, -0.2f, 3.0f},
        {1.0f,  0.0f, 2.0f, 0.8f},  // head, right
        {2.0f,  0.8f, 2.0f, 2.5f},
        {1.3f,  3.0f, 2.0f, 2.5f},
        {1.3f,  3.0f, 1.3f, tail},  // tail, right
        {1.3f,  4.0f, 2.2f, 3.0f},  // fibre, right
        {3.0f,  5.0f, 2.2f, 3.0f},
    };
    strokes(X1, Y1, L, coat, CL);
    strokes(X1, Y1, L, kDna, CL2);
}

void PHAGEDNA(int X1, int Y1, int L, Colour CL2) { strokes(X1, Y1, L, kDna, CL2); }

}  // namespace orris::toolkit
