#pragma once
// The Avery lesson's own figures: the extract of broken S cells, and one treatment row (extract with a
// component destroyed, mixed with live R, cultured).
namespace orris::extract {

// The component of the extract an enzyme has destroyed; particle I of the extract is of kind I MOD 3.
enum class Destroyed { Carbohydrate = 0, Protein = 1, Dna = 2, Nothing = 3 };

// The extract as twenty particles of three kinds; the kind D has been destroyed and is left out.
void CELLEXTR(int X, int Y, Destroyed D);
// One treatment row at height Y with component D destroyed: extract + R → dish → result dish.
void NEZUSET(int Y, Destroyed D);

}  // namespace orris::extract
