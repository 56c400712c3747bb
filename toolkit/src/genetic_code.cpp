#include "orris/genetic_code.h"

namespace orris::toolkit {

std::optional<int> baseKey(std::string_view key) {
    // In the order G, T, C, A: a key's place in this list, modulo 4, is its digit (G 1, T 2, C 3, A 0).
    static constexpr std::string_view kKeys[] = {"G", "T", "C", "A", "g", "t", "c", "a", "ｷ", "ｶ", "ｿ", "ﾁ"};
    for (int i = 0; i < 12; ++i)
        if (key == kKeys[i]) return (i + 1) % 4;
    return std::nullopt;
}

}  // namespace orris::toolkit
