#pragma once
// Tables written by tools/fontgen.cpp at build time.
#include <cstddef>
#include <cstdint>

namespace orris::font::data {
// One entry a character, sorted by code point. Each glyph number indexes the pool that matches the
// character's width: half16/full16 for the 16-dot faces, half24/full24 for Dot24.
extern const std::size_t count;
extern const char32_t codePoints[];
extern const std::uint16_t gothic16[];
extern const std::uint16_t mincho16[];
extern const std::uint16_t dot24[];
// Packed 1-bpp glyphs of fixed size: 16, 32, 48 and 72 bytes.
extern const unsigned char half16[];
extern const unsigned char full16[];
extern const unsigned char half24[];
extern const unsigned char full24[];
}
