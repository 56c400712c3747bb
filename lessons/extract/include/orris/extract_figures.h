#pragma once
// The Avery lesson's own figures: a smaller culture dish, the extract of broken S cells, and one treatment
// row (extract with a component destroyed, mixed with live R, cultured).
#include <string_view>

namespace orris::extract {

// The component of the extract an enzyme has destroyed; particle I of the extract is of kind I MOD 3.
enum class Destroyed { Carbohydrate = 0, Protein = 1, Dna = 2, Nothing = 3 };

// A culture dish with 20 small R colonies when A has "R", 20 larger S ones when it has "S"; "" the empty dish.
int COLONY(int X, int Y, std::string_view A);
// The extract as twenty particles of three kinds; the kind D has been destroyed and is left out.
int CELLEXTR(int X, int Y, Destroyed D);
// One treatment row at height Y with component D destroyed: extract + R → dish → result dish.
int NEZUSET(int Y, Destroyed D);

}  // namespace orris::extract
