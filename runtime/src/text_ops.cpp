// Text: printing on the text plane at the cursor.
#include <algorithm>

#include "orris/internal/runtime_state.h"
#include "orris/language.h"

namespace orris {

void cls() {
    Runtime& r = rt();
    r.safePoint();
    r.screen.graphics.clear();
    r.screen.text.clear();
    r.pen()->clear();  // a new page: what the teacher drew belonged to the old one
    r.cursor.column = 0;
    r.cursor.row = r.cursor.firstRow;
    r.touched();
}

void locate(int column, int row) {
    Runtime& r = rt();
    r.safePoint();
    r.cursor.column = std::clamp(column, 0, kColumns - 1);
    r.cursor.row = std::clamp(row, 0, kRows - 1);
}

void color(Colour c) {
    Runtime& r = rt();
    r.safePoint();
    r.cursor.colour = colour(index(c));
}

void print(std::string_view text, LineEnd end) {
    Runtime& r = rt();
    r.safePoint();
    const std::size_t n = printText(r.screen.text, r.cursor, tr(text), end);
    r.spend(kCharMs * static_cast<double>(n + 1));
}

void printNumber(double value, LineEnd end) { print(numberText(value), end); }

void printUsing(std::string_view picture, double value, LineEnd end) { print(formatUsing(picture, value), end); }

void console(int firstRow, int rows) {
    Runtime& r = rt();
    r.safePoint();
    r.cursor.firstRow = std::clamp(firstRow, 0, kRows - 1);
    r.cursor.lastRow = std::clamp(firstRow + rows - 1, r.cursor.firstRow, kRows - 1);
}

int cursorColumn() { return rt().cursor.column; }
int cursorRow() { return rt().cursor.row; }

}  // namespace orris
