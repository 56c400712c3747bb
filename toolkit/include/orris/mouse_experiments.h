#pragma once
// The figures of the experiments with pneumococcus and mice: mice, the two strains, the cross over a killed
// cell, the syringe, the culture dish, and the injection sequence that animates them.
namespace orris::toolkit {

// The mouse before the experiment, tail and bow to the left; about 58 × 38 px from (X0−12, Y0−1).
void NEZUMI1(int X0, int Y0);
// The surviving mouse, its face shown, tail and bow to the right.
void NEZUMI2(int X0, int Y0);
// The dead mouse, lying on its side.
void NEZUMI4(int X0, int Y0);

// R-type pneumococcus: a pair of touching oval cells.
void CELLR(int X, int Y);
// S-type pneumococcus: the R pair inside four rings of capsule.
void CELLS(int X, int Y);
// A thick cross over the cell drawn at the same position: the cell has been killed.
void BATSU(int X, int Y);
// A syringe pointing down-right at (X0, Y0).
void INJECTION(int X0, int Y0);

// What grows on a dish: rough colonies of R cells, smooth ones of S cells.
enum class Colonies { None, Rough, Smooth, RoughAndSmooth };

// A dish of a given size: its rim, and how far from its corner the colonies scatter. Twenty colonies of each
// kind asked, at random places. A large dish draws its colonies as rings (the smooth ones ringed solid),
// a small one as dots.
enum class ColonyDots { Rings, Solid };
struct DishForm {
    int radius;        // the rim, centred at (X + radius, Y + radius)
    int roughSpread;   // rough colonies at (X + 10, Y + 10) + up to this much
    int smoothSpread;  // smooth colonies at (X + 15, Y + 15) + up to this much
    ColonyDots dots;
};
inline constexpr DishForm kLargeDish{30, 40, 35, ColonyDots::Rings};
inline constexpr DishForm kSmallDish{24, 30, 24, ColonyDots::Solid};

void COLONY(int X, int Y, Colonies grown, const DishForm& form);

enum class Outcome { Dies, Survives };

// One injection: bacteria (already drawn) → mouse with syringe → the mouse at its second place, which is
// replaced by the result only after the beep.
struct InjectionRow {
    int a1, a2, a3, a4, ya;  // the arrows a1→a2 and a3→a4 at height ya
    int m1x, m1y;            // the injected mouse
    int m2x, m2y;            // the same mouse later
    int ex0, ey0, ex1, ey1;  // box that erases the mouse at its second place
    Outcome result;
};

struct InjectionTiming {
    int beepsAtInjection = 1;
    int lastWait = 100;  // ticks the result stays before the sequence returns
};

void injectionSequence(const InjectionRow& row, InjectionTiming timing = {});

}  // namespace orris::toolkit
