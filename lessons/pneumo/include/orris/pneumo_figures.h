#pragma once
// The figures of the mouse experiments with pneumococcus: mice, the two strains, culture dish, syringe and
// the cross over a killed cell, and the injection sequence that animates them. The Avery lesson draws them too.
#include <cmath>
#include <string_view>

#include "orris/page_text.h"
#include "orris/runtime.h"

namespace orris::pneumo {

// Rounds to the nearest integer, halves to even, as the dish and extract scatter their dots.
inline int CINT(double v) { return static_cast<int>(std::nearbyint(v)); }

// Row 0 of every page: the page number such as "(1/4)" in columns 74–78, in colour 6.
void pageCounter(std::string_view page);

using toolkit::printLine;
using toolkit::printLines;
using toolkit::TextLine;

// The mouse before the experiment, tail and bow to the left; about 58 × 38 px from (X0−12, Y0−1).
int NEZUMI1(int X0, int Y0);
// The surviving mouse, its face shown, tail and bow to the right.
int NEZUMI2(int X0, int Y0);
// The dead mouse, lying on its side.
int NEZUMI4(int X0, int Y0);

// R-type pneumococcus: a pair of touching oval cells.
int CELLR(int X, int Y);
// S-type pneumococcus: the R pair inside four rings of capsule.
int CELLS(int X, int Y);
// A thick cross over the cell drawn at the same position: the cell has been killed.
int BATSU(int X, int Y);
// A syringe pointing down-right at (X0, Y0).
int INJECTION(int X0, int Y0);
// A culture dish with 20 rough colonies when A has "R", 20 smooth ones when it has "S"; "" the empty dish.
int COLONY(int X, int Y, std::string_view A);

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

}  // namespace orris::pneumo
