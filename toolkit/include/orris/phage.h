#pragma once
// The figures of the phage experiments: the bacterium E. coli and the phage that infects it, whole or as the
// DNA alone. Drawing a figure again in colour 0 erases it.
#include "orris/runtime.h"

namespace orris::toolkit {

// The colours the phage lessons draw in: the phage's protein coat and its DNA, the cell and the cell's own
// DNA; and the colours their text names protein (with its sulphur) and DNA (with its phosphorus) in.
namespace phage {
inline constexpr Colour kCoat = colour(11), kDna = colour(13), kCell = colour(9), kNucleoid = colour(5);
inline constexpr Colour kProteinWord = Colour::Cyan, kDnaWord = Colour::Yellow;

// Whether the phage's tail sheath has contracted and pushed the core out, as it does to inject its DNA:
// the tail then reaches one size unit further down.
enum class Core { In, Out };
}  // namespace phage

// E. coli as a rounded rectangle of scale M (3: 27 × 18 px, 10: 90 × 60 px) with its top left at (X, Y),
// outline in colour CL, the nucleoid (its DNA) an ellipse in colour CL2. CL2 = 0 removes the nucleoid.
void ECOLI(int X, int Y, int M, Colour CL, Colour CL2);
// The large cell of the multiplication lesson: scale 10.
void ECOLI(int X, int Y, Colour CL, Colour CL2);

// A phage of size L whose head apex is at (X1, Y1): head, tail and tail fibres in colour CL, the DNA in its
// head in colour CL2. CL2 = 0 shows the empty coat; CL = CL2 = 0 with the same core erases the whole phage.
void PHAGE1(int X1, int Y1, int L, Colour CL, Colour CL2, phage::Core SW);
// The DNA of PHAGE1 alone, at the same place relative to (X1, Y1).
void PHAGEDNA(int X1, int Y1, int L, Colour CL2);

}  // namespace orris::toolkit
