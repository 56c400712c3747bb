#include "orris/figures.h"

#include <cmath>

namespace orris::toolkit {

namespace {

Pt at(double x, double y) { return {x, y}; }

void seg(double x0, double y0, double x1, double y1, int c) { line(at(x0, y0), at(x1, y1), colour(c)); }

}  // namespace

int ARROWXY(int X1, int Y1, int X2, int Y2, int CL) {
    seg(X1, Y1, X2, Y2, CL);
    if (Y1 == Y2) {
        const int back = X1 < X2 ? -10 : 10;
        seg(X2 + back, Y1 - 5, X2, Y1, CL);
        seg(X2 + back, Y1 + 5, X2, Y1, CL);
    } else if (X1 == X2) {
        const int back = Y1 < Y2 ? -10 : 10;
        seg(X2 - 5, Y2 + back, X2, Y2, CL);
        seg(X2 + 5, Y2 + back, X2, Y2, CL);
    } else {
        // Single precision throughout, with the half-angle and the near-π the heads were always drawn with.
        const auto fx = [](int v) { return static_cast<float>(v); };
        const float A = std::atan(fx(Y2 - Y1) / fx(X2 - X1));
        const float B = 0.523583f;
        const float S1 = std::sin(A + B + 3.1415f), S2 = std::sin(A - B + 3.1415f);
        const float C1 = std::cos(A + B + 3.1415f), C2 = std::cos(A - B + 3.1415f);
        const float L = std::pow(125.0f, 0.5f);
        const float s = X1 < X2 ? 1.0f : -1.0f;
        seg(fx(X2) + s * L * C2, fx(Y2) + s * L * S2, X2, Y2, CL);
        seg(fx(X2) + s * L * C1, fx(Y2) + s * L * S1, X2, Y2, CL);
    }
    return 0;
}

int ARROW(int X1, int X2, int Y) {
    seg(X1, Y, X2, Y, 15);
    if (X1 < X2) {
        seg(X2 - 10, Y - 5, X2, Y, 15);
        seg(X2 - 10, Y + 5, X2, Y, 15);
    } else if (X1 > X2) {
        seg(X2 + 10, Y - 5, X2, Y, 15);
        seg(X2 + 10, Y + 5, X2, Y, 15);
    }
    return 0;
}

int BOXBASE(int I, int DN, int B, std::string_view BS, int BC, int /*BCC*/, int UP, int DW) {
    const int c = bases::CL[BC & 3][B & 3];
    const Colour col = colour(c);
    const int x0 = 32 * I + 108, x1 = 32 * I + 130, xc = 32 * I + 119;
    const int d = UP < DW ? 1 : -1;
    line(at(x0, UP), at(x1, DW), col, Shape::FilledBox);
    auto fillAt = [&](int x, int y) { paint(at(x, y), col, col); };
    if (BS == "Ａ") {
        seg(x0, UP, xc, UP - 5 * d, c);
        seg(xc, UP - 5 * d, x1, UP, c);
        fillAt(xc, UP - 2 * d);
    } else if (BS == "Ｔ" || BS == "Ｕ") {
        seg(x0, UP, x0, UP - 5 * d, c);
        seg(x0, UP - 5 * d, xc, UP, c);
        seg(x1, UP - 5 * d, xc, UP, c);
        seg(x1, UP, x1, UP - 5 * d, c);
        fillAt(x0 + 2, UP - 2 * d);
        fillAt(x1 - 2, UP - 2 * d);
    } else if (BS == "Ｃ") {
        circle(at(xc, UP), 11, col, 0.5);
        fillAt(xc, UP - 2 * d);
    } else if (BS == "Ｇ") {
        seg(x0, UP, x0, UP - 5 * d, c);
        seg(x1, UP, x1, UP - 5 * d, c);
        if (d == 1) circle(at(xc, UP - 5 * d), 11, col, 0.5, 0, 0.5);
        else circle(at(xc, UP - 5 * d), 11, col, 0.5, 0.5, 1);
        fillAt(x0 + 2, UP - d);
        fillAt(x1 - 2, UP - d);
    }
    if (14 + 4 * I < 80) {
        locate(14 + 4 * I, DN - 2);
        color(Colour::Black);
        print(BS);
    }
    return 0;
}

}  // namespace orris::toolkit
