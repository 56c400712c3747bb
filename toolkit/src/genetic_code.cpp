#include "orris/genetic_code.h"

#include <string>

#include "orris/page_text.h"
#include "orris/runtime.h"

namespace orris::toolkit {

std::optional<int> baseKey(std::string_view key) {
    // In the order G, T, C, A: a key's place in this list, modulo 4, is its digit (G 1, T 2, C 3, A 0).
    static constexpr std::string_view kKeys[] = {"G", "T", "C", "A", "g", "t", "c", "a", "ｷ", "ｶ", "ｿ", "ﾁ"};
    for (int i = 0; i < 12; ++i)
        if (key == kKeys[i]) return (i + 1) % 4;
    return std::nullopt;
}

int readBase(OnEsc esc) {
    for (;;) {
        const std::string k = inkey();
        if (esc == OnEsc::EndProgram && k == key::kEsc) endProgram();
        if (const auto digit = baseKey(k)) return *digit;
    }
}

Gene Gene::random(int length) {
    Gene gene;
    for (int n = 0; n < length; ++n) gene.append(static_cast<int>(rnd() * 4));
    return gene;
}

void Gene::erase(int n, int fill) {
    digits_.erase(static_cast<std::size_t>(n - 1), 1);
    append(fill);
}

void Gene::insertAfter(int n, int digit) {
    digits_.insert(static_cast<std::size_t>(n), 1, static_cast<char>('0' + digit));
    digits_.pop_back();
}

void releaseFactor(int first, int row, Colour c) {
    const int width = displayWidth(tr(kReleaseFactor));
    const int column = nameColumn(first, width);
    if (c == Colour::Black) printAt(column, row, std::string(static_cast<std::size_t>(width), ' '));
    else printAt(column, row, kReleaseFactor, c);
    drawBox({8 * column - 3, 18 * row - 1}, {8 * (column + width) + 2, 18 * row + 18}, c);
}

}  // namespace orris::toolkit
