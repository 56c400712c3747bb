#include "figures.h"

#include "orris/figures.h"
#include "orris/mouse_experiments.h"

namespace orris::extract {

using namespace toolkit;

namespace {

// Particle colours by kind: carbohydrate, protein, DNA.
constexpr Colour kKindColour[3] = {colour(9), colour(7), colour(13)};

}  // namespace

void CELLEXTR(int X, int Y, Destroyed D) {
    for (int I = 1; I <= 20; ++I) {
        // A destroyed particle still takes its random numbers, so the others keep their places.
        const int XX = CINT(35 * rnd()), YY = CINT(35 * rnd());
        const int k = I % 3;
        if (k == static_cast<int>(D)) continue;
        const Colour c = kKindColour[k];
        const Pt p{X + 15 + XX, Y - 5 + YY};
        drawCircle(p, 2, c);
        paint(p, c, c);
    }
}

void NEZUSET(int Y, Destroyed D) {
    CELLEXTR(240, Y, D);
    drawLine({304, Y + 9}, {313, Y + 9});  // plus
    drawLine({308, Y + 5}, {308, Y + 14});
    CELLR(335, Y);
    ARROW(380, 405, Y + 10);
    COLONY(410, Y - 12, Colonies::None, kSmallDish);
    wait(100);
    wait(100);
    beep();
    ARROW(465, 490, Y + 10);
    wait(100);
    COLONY(500, Y - 12, D == Destroyed::Dna ? Colonies::Rough : Colonies::RoughAndSmooth, kSmallDish);
}

}  // namespace orris::extract
