#include "orris/extract_figures.h"

#include "orris/figures.h"
#include "orris/pneumo_figures.h"

namespace orris::extract {

namespace {

Pt at(double x, double y) { return {x, y}; }

bool has(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// Particle colours by kind: carbohydrate, protein, DNA.
constexpr Colour kKindColour[3] = {colour(9), colour(7), colour(13)};

}  // namespace

int COLONY(int X, int Y, std::string_view A) {
    circle(at(X + 24, Y + 24), 24);
    if (A.empty()) return 0;
    if (has(A, 'R')) {
        for (int n = 0; n < 20; ++n) {
            const int XX = pneumo::CINT(30 * rnd()), YY = pneumo::CINT(30 * rnd());
            circle(at(X + 10 + XX, Y + 10 + YY), 2, colour(13), 1, 0, 0, Fill::Solid);
        }
    }
    if (has(A, 'S')) {
        for (int n = 0; n < 20; ++n) {
            const int XX = pneumo::CINT(24 * rnd()), YY = pneumo::CINT(24 * rnd());
            circle(at(X + 15 + XX, Y + 15 + YY), 5, colour(11), 1, 0, 0, Fill::Solid);
        }
    }
    return 0;
}

int CELLEXTR(int X, int Y, Destroyed D) {
    for (int I = 1; I <= 20; ++I) {
        // A destroyed particle still takes its random numbers, so the others keep their places.
        const int XX = pneumo::CINT(35 * rnd()), YY = pneumo::CINT(35 * rnd());
        const int k = I % 3;
        if (k == static_cast<int>(D)) continue;
        const Colour c = kKindColour[k];
        const Pt p = at(X + 15 + XX, Y - 5 + YY);
        circle(p, 2, c);
        paint(p, c, c);
    }
    return 0;
}

int NEZUSET(int Y, Destroyed D) {
    CELLEXTR(240, Y, D);
    line(at(304, Y + 9), at(313, Y + 9));  // plus
    line(at(308, Y + 5), at(308, Y + 14));
    pneumo::CELLR(335, Y);
    toolkit::ARROW(380, 405, Y + 10);
    COLONY(410, Y - 12, "");
    wait(100);
    wait(100);
    beep();
    toolkit::ARROW(465, 490, Y + 10);
    wait(100);
    COLONY(500, Y - 12, D == Destroyed::Dna ? "R" : "RS");
    return 0;
}

}  // namespace orris::extract
