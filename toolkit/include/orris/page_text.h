#pragma once
// Page text as data: each line at its column and row, printed without a line end, so a lesson's pages
// keep their text in tables beside the figures it runs around.
#include <span>
#include <string_view>

#include "orris/runtime.h"

namespace orris::toolkit {

struct TextLine {
    int column, row;
    std::string_view text;
};

inline void printLine(const TextLine& line) {
    locate(line.column, line.row);
    print(line.text, LineEnd::Stay);
}

inline void printLines(std::span<const TextLine> lines) {
    for (const TextLine& l : lines) printLine(l);
}

}  // namespace orris::toolkit
