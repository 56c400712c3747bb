#include "orris/font.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "orris/utf8.h"

namespace orris::font {
namespace {

char32_t first(std::string_view text) {
    std::size_t pos = 0;
    return utf8::decode(text, pos);
}

int ink(const Glyph& g) {
    int n = 0;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) n += g.pixel(x, y);
    return n;
}

bool sameBits(const Glyph& a, const Glyph& b) {
    return a.width == b.width && a.height == b.height &&
           std::memcmp(a.bits, b.bits, std::size_t((a.width + 7) / 8 * a.height)) == 0;
}

constexpr Face kFaces[] = {Face::Gothic, Face::Mincho};

TEST(Font, WidthsMatchColumns) {
    struct Case {
        const char* ch;
        int columns;
    };
    const Case cases[] = {
        {"A", 1}, {" ", 1}, {"~", 1}, {"\\", 1}, {"ﾇ", 1}, {"ｱ", 1}, {"ﾍ", 1}, {"ﾟ", 1}, {"ｰ", 1}, {"ｼ", 1},
        {"ﾞ", 1}, {"｡", 1}, {"あ", 2}, {"漢", 2}, {"←", 2}, {"↑", 2}, {"→", 2}, {"↓", 2}, {"◎", 2}, {"●", 2},
        {"■", 2}, {"♀", 2}, {"♂", 2}, {"Ⅱ", 2}, {"①", 2}, {"⑳", 2}, {"Ⅹ", 2}, {"〓", 2}, {"～", 2}, {"〜", 2},
        {"－", 2}, {"−", 2}, {"　", 2}, {"㍉", 2}, {"㎜", 2}, {"№", 2}, {"㏍", 2}, {"℡", 2}, {"㊤", 2}, {"∮", 2},
        {"×", 2}, {"°", 2}, {"Ω", 2}, {"ж", 2}, {"ⅰ", 2}, {"﨑", 2}, {"￤", 2},
    };
    for (const Case& c : cases) {
        const char32_t cp = first(c.ch);
        EXPECT_EQ(columns(cp), c.columns) << c.ch;
        for (Face face : kFaces) {
            const auto g16 = find(cp, face, Size::Dot16);
            const auto g24 = find(cp, face, Size::Dot24);
            ASSERT_TRUE(g16 && g24) << c.ch;
            EXPECT_EQ(g16->width, 8 * c.columns) << c.ch;
            EXPECT_EQ(g16->height, 16) << c.ch;
            EXPECT_EQ(g24->width, 12 * c.columns) << c.ch;
            EXPECT_EQ(g24->height, 24) << c.ch;
        }
    }
}

TEST(Font, EveryGlyphAgreesWithColumns) {
    int found = 0;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        const auto g = find(cp);
        if (!g) continue;
        ++found;
        ASSERT_GE(cp, 0x20u);
        ASSERT_EQ(g->width, 8 * columns(cp)) << std::hex << unsigned(cp);
        ASSERT_EQ(find(cp, Face::Mincho)->width, g->width);
        ASSERT_EQ(find(cp, Face::Gothic, Size::Dot24)->width, 12 * columns(cp));
    }
    // ASCII + half-width katakana + JIS X 0208 + its alternative mappings + JIS X 0213 extras.
    EXPECT_GT(found, 95 + 63 + 6879);
}

TEST(Font, LacksCharactersOutsideTheSets) {
    for (char32_t cp : {0x00u, 0x0Au, 0x7Fu, 0x9FCBu, 0x1F600u, 0xE000u, 0x110000u})
        EXPECT_FALSE(find(cp)) << std::hex << unsigned(cp);
}

// Text typed on Windows and text converted by the JIS tables differ in these code points.
TEST(Font, MappingVariantsShareGlyphs) {
    const std::pair<char32_t, char32_t> pairs[] = {
        {U'～', U'〜'}, {U'－', U'−'}, {U'∥', U'‖'}, {U'￠', U'¢'}, {U'￡', U'£'}, {U'￢', U'¬'}, {U'—', U'―'},
        {U'\uFFFD', U'〓'}, {U'\uFA12', U'晴'},
    };
    for (const auto& [a, b] : pairs)
        for (Face face : kFaces)
            for (Size size : {Size::Dot16, Size::Dot24}) {
                const auto ga = find(a, face, size), gb = find(b, face, size);
                ASSERT_TRUE(ga && gb) << std::hex << unsigned(a);
                EXPECT_TRUE(sameBits(*ga, *gb)) << std::hex << unsigned(a) << " " << unsigned(b);
            }
}

std::vector<char32_t> decodeAll(const char* charset, int lead0, int lead1, int trail0, int trail1) {
    std::vector<char32_t> cps;
    iconv_t cd = iconv_open("UTF-32LE", charset);
    if (cd == reinterpret_cast<iconv_t>(-1)) return cps;
    for (int a = lead0; a <= lead1; ++a)
        for (int b = trail0; b <= trail1; ++b) {
            char in[2] = {static_cast<char>(a), static_cast<char>(b)};
            char out[16];
            char* ip = in;
            char* op = out;
            std::size_t inLeft = 2, outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &ip, &inLeft, &op, &outLeft) != std::size_t(-1) && sizeof out - outLeft == 4)
                cps.push_back(char32_t(static_cast<unsigned char>(out[0])) |
                              char32_t(static_cast<unsigned char>(out[1])) << 8 |
                              char32_t(static_cast<unsigned char>(out[2])) << 16);
        }
    iconv_close(cd);
    return cps;
}

// Whatever a Japanese Windows machine can type as Shift-JIS (minus the user-defined area), and all of
// JIS X 0208 under the JIS tables, has a glyph, but for a few IBM extension kanji no installed font draws.
TEST(Font, CoversJisX0208AndWindowsCharacters) {
    std::vector<char32_t> cps = decodeAll("EUC-JP", 0xA1, 0xFE, 0xA1, 0xFE);
    ASSERT_GE(cps.size(), 6879u);
    for (auto [lo, hi] : {std::pair{0x81, 0x9F}, std::pair{0xE0, 0xEF}, std::pair{0xFA, 0xFC}}) {
        const std::vector<char32_t> windows = decodeAll("CP932", lo, hi, 0x40, 0xFC);
        cps.insert(cps.end(), windows.begin(), windows.end());
    }
    std::sort(cps.begin(), cps.end());
    cps.erase(std::unique(cps.begin(), cps.end()), cps.end());
    std::vector<unsigned> missing;
    for (char32_t cp : cps)
        if (!find(cp)) missing.push_back(unsigned(cp));
    // IBM extension kanji found only in JIS X 0212, for which no bitmap font is installed.
    const std::vector<unsigned> known = {
        0x4EFC, 0x4F39, 0x4FFF, 0x50D8, 0x50F4, 0x5164, 0x51EC, 0x529C, 0x53DD, 0x5759, 0x5765, 0x58B2,
        0x5963, 0x5CF5, 0x5DD0, 0x5F21, 0x60DE, 0x6111, 0x6213, 0x670E, 0x6AE2, 0x6D96, 0x7324, 0x73BD,
        0x787A, 0x8807, 0x91DE, 0x9277, 0x9AD9, 0x9BBB, 0xFA0E, 0xFA23, 0xFA27, 0xFA28, 0xFA29,
    };
    EXPECT_EQ(missing, known);
}

TEST(Font, MinchoIsItsOwnFaceForKanjiOnly) {
    for (char32_t cp : {U'明', U'永', U'あ'})
        EXPECT_FALSE(sameBits(*find(cp, Face::Gothic), *find(cp, Face::Mincho))) << std::hex << unsigned(cp);
    for (char32_t cp : {U'A', U'ｱ'})
        EXPECT_TRUE(sameBits(*find(cp, Face::Gothic), *find(cp, Face::Mincho))) << std::hex << unsigned(cp);
}

TEST(Font, GlyphsHaveInk) {
    for (Face face : kFaces)
        for (Size size : {Size::Dot16, Size::Dot24}) {
            EXPECT_EQ(ink(*find(U' ', face, size)), 0);
            EXPECT_EQ(ink(*find(U'　', face, size)), 0);
            EXPECT_GT(ink(*find(U'A', face, size)), 10);
            EXPECT_GT(ink(*find(U'ｱ', face, size)), 8);
            EXPECT_GT(ink(*find(U'漢', face, size)), 50);
        }
    // Glyphs sit inside their cell: the top row of 'A' is free for accents at both sizes.
    for (Size size : {Size::Dot16, Size::Dot24}) {
        const Glyph a = *find(U'A', Face::Gothic, size);
        for (int x = 0; x < a.width; ++x) EXPECT_FALSE(a.pixel(x, 0));
    }
}

TEST(Font, ColumnsAndDisplayWidth) {
    struct Case {
        std::string_view text;
        int width;
    };
    const Case cases[] = {
        {"", 0},
        {"OrrisⅡメニュー", 15},
        {"ﾍﾟｰｼﾞ", 5},
        {"a\tb\n", 2},
        {"\x7F", 1},
        {"｠ﾟ\xEF\xBE\xA0", 2 + 1 + 2},  // U+FF60 and U+FFA0 sit just outside the katakana range
        {"𠀋", 2},
        // Each maximal ill-formed subpart is one U+FFFD of two columns.
        {"\xFF", 2},
        {"a\xE3\x81", 1 + 2},
        {"\xC0\xAF", 4},
        {"\xED\xA0\x80", 6},
        {"\xF4\x90\x80\x80", 8},
        {"\xE3\x81\x82\xE3", 2 + 2},
    };
    for (const Case& c : cases) EXPECT_EQ(displayWidth(c.text), c.width) << c.text;
}
}
}
