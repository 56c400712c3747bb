#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// Japanese bitmap font, built into the library from the system X11 bitmap fonts.
//
// Dot16: Shinonome gothic / mincho for JIS X 0208; Shinonome 8x16 for ASCII and half-width katakana
//        (mincho reuses those and every non-JIS X 0208 glyph: there is no mincho for them); the JIS X 0213
//        fonts for the NEC row-13 symbols and other characters outside JIS X 0208; efont 16 for the
//        last few Windows IBM extensions.
// Dot24: efont 24-dot glyphs (one design, so `face` makes no difference at this size). Characters
//        efont lacks (half-width katakana, some kanji) are the 16-dot glyph scaled by 1.5: each 2x2
//        block becomes 3x3 with the middle row and column the OR of their neighbours, so 1-pixel
//        strokes come out 2 pixels wide and gaps never close.
// JIS codes whose Unicode mapping differs between converters (e.g. 〜 U+301C / ～ U+FF5E,
// − U+2212 / － U+FF0D, ‖ U+2016 / ∥ U+2225, ― U+2015 / — U+2014, ¢£¬ / ￠￡￢) answer to every
// variant with the same glyph. U+FFFD, what undecodable text turns into, draws as 〓.
namespace orris::font {
enum class Face { Gothic, Mincho };
enum class Size { Dot16, Dot24 };
// One glyph: `height` rows of `width` pixels, 1 bit a pixel, most significant bit first,
// each row padded to whole bytes ((width + 7) / 8 bytes a row). Pointers stay valid for the program's life.
struct Glyph {
    int width = 0;
    int height = 0;
    const std::uint8_t* bits = nullptr;
    bool pixel(int x, int y) const { return (bits[y * ((width + 7) / 8) + x / 8] >> (7 - x % 8)) & 1; }
};
// The glyph of code point `cp` in that face and size, or nothing if the font lacks it.
// Dot16: width 8 for half-width characters, 16 for full-width; height 16.
// Dot24: width 12 / 24; height 24.
std::optional<Glyph> find(char32_t cp, Face face = Face::Gothic, Size size = Size::Dot16);
// Display columns of one character: 1 for ASCII and half-width katakana (U+FF61–U+FF9F), 2 for every other
// character (the byte count in Shift-JIS); 0 for control characters below U+0020.
int columns(char32_t cp);
// Decode UTF-8 (invalid bytes give U+FFFD, which counts as one more character) and sum `columns`.
int displayWidth(std::string_view utf8);
}
