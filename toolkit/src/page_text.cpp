#include "orris/page_text.h"

#include <string>

#include "orris/screen.h"
#include "orris/text.h"

namespace orris::toolkit {

void printLine(const TextLine& line) {
    if (line.column != kAfter) locate(line.column, line.row);
    // Looked up whole, braces and all, before it is cut at them.
    std::string_view rest = tr(line.text);
    for (;;) {
        const std::size_t open = rest.find('{');
        color(line.colour);
        if (open == std::string_view::npos) {
            print(rest, LineEnd::Stay);
            return;
        }
        if (open > 0) print(rest.substr(0, open), LineEnd::Stay);
        std::size_t close = rest.find('}', open);
        if (close == std::string_view::npos) close = rest.size();
        color(line.emphasis);
        print(rest.substr(open + 1, close - open - 1), LineEnd::Stay);
        rest = close < rest.size() ? rest.substr(close + 1) : std::string_view{};
        if (rest.empty()) {
            color(line.colour);
            return;
        }
    }
}

void printLines(std::span<const TextLine> lines) {
    for (const TextLine& l : lines) printLine(l);
}

void printAt(int column, int row, std::string_view text, Colour colour, Colour emphasis) {
    printLine({column, row, text, colour, emphasis});
}

void printOnBlack(int column, int row, std::string_view text, Colour colour) {
    const int width = displayWidth(tr(text));
    if (width > 0)
        fillBox({column * kCellWidth, row * kCellHeight},
                {(column + width) * kCellWidth - 1, (row + 1) * kCellHeight - 1}, Colour::Black);
    printAt(column, row, text, colour);
}

void pageCounter(std::string_view page) {
    color(Colour::Yellow);
    locate(0, 0);
    print("  　" + std::string(70, ' ') + std::string(page));
}

}  // namespace orris::toolkit
