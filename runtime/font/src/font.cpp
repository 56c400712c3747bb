#include "orris/font.h"

#include <algorithm>

#include "font_data.h"
#include "orris/utf8.h"

namespace orris::font {
namespace {
bool isHalfWidth(char32_t cp) { return cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F); }
}

std::optional<Glyph> find(char32_t cp, Face face, Size size) {
    const char32_t* end = data::codePoints + data::count;
    const char32_t* it = std::lower_bound(data::codePoints, end, cp);
    if (it == end || *it != cp) return std::nullopt;
    const auto i = static_cast<std::size_t>(it - data::codePoints);
    const bool half = isHalfWidth(cp);
    if (size == Size::Dot24) {
        const int w = half ? 12 : 24;
        const auto* pool = half ? data::half24 : data::full24;
        return Glyph{w, 24, pool + std::size_t{data::dot24[i]} * std::size_t((w + 7) / 8 * 24)};
    }
    const int w = half ? 8 : 16;
    const auto* pool = half ? data::half16 : data::full16;
    const std::uint16_t n = face == Face::Mincho ? data::mincho16[i] : data::gothic16[i];
    return Glyph{w, 16, pool + std::size_t{n} * std::size_t(w / 8 * 16)};
}

int columns(char32_t cp) {
    if (cp < 0x20) return 0;
    return isHalfWidth(cp) ? 1 : 2;
}

int displayWidth(std::string_view text) {
    int total = 0;
    for (std::size_t pos = 0; pos < text.size();) total += columns(utf8::decode(text, pos));
    return total;
}
}
