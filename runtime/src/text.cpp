#include "orris/text.h"

#include <cmath>
#include <cstdio>

namespace orris {

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int len = 0;
        char32_t cp = 0;
        if (b0 < 0x80) {
            len = 1;
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2) {
            len = 2;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            len = 3;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0 && b0 <= 0xF4) {
            len = 4;
            cp = b0 & 0x07;
        }
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= text.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are as invalid as a stray byte.
        if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                   (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

std::string encodeUtf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

int columnsOf(char32_t cp) {
    if (cp < 0x20) return 0;
    if (cp < 0x80) return 1;
    if (cp >= 0xFF61 && cp <= 0xFF9F) return 1;
    return 2;
}

int displayWidth(std::string_view utf8) {
    int w = 0;
    for (char32_t cp : decodeUtf8(utf8)) w += columnsOf(cp);
    return w;
}

std::string numberDigits(double value) {
    if (std::isnan(value)) return "NaN";
    char buf[64];
    if (std::nearbyint(value) == value && std::abs(value) < 1e7) {
        std::snprintf(buf, sizeof buf, "%.0f", value == 0 ? 0.0 : value);
        return buf;
    }
    // Single precision shows seven significant digits.
    std::snprintf(buf, sizeof buf, "%.7G", value);
    std::string s = buf;
    if (s.find('E') == std::string::npos && s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s;
}

std::string numberText(double value) {
    std::string d = numberDigits(value);
    return (d[0] == '-' ? "" : " ") + d + " ";
}

std::string formatUsing(std::string_view picture, double value) {
    const std::size_t first = picture.find_first_of("#.");
    if (first == std::string_view::npos) return std::string(picture);
    std::size_t last = first;
    while (last + 1 < picture.size() && (picture[last + 1] == '#' || picture[last + 1] == '.')) ++last;
    const std::string_view field = picture.substr(first, last - first + 1);
    const std::size_t dot = field.find('.');
    const int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(field.size() - dot - 1);
    const auto width = static_cast<int>(field.size());
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::isfinite(value) ? value : 0.0);
    std::string digits = buf;
    if (digits == "-0" || digits.find_first_not_of("-0.") == std::string::npos) {
        if (digits[0] == '-') digits.erase(0, 1);
    }
    std::string shown;
    if (static_cast<int>(digits.size()) > width) shown = "%" + digits;
    else shown = std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
    return std::string(picture.substr(0, first)) + shown + std::string(picture.substr(last + 1));
}

namespace {

void lineFeed(TextPlane& plane, TextCursor& cur) {
    cur.column = 0;
    ++cur.row;
    if (cur.row > cur.lastRow) {
        plane.scrollUp(cur.firstRow, cur.lastRow);
        cur.row = cur.lastRow;
    }
    if (cur.row >= kRows) cur.row = kRows - 1;
}

}  // namespace

std::size_t printText(TextPlane& plane, TextCursor& cur, std::string_view text, LineEnd end) {
    std::size_t placed = 0;
    for (char32_t cp : decodeUtf8(text)) {
        const int cols = columnsOf(cp);
        if (cols == 0) continue;
        const int span = cur.size == TypeSize::Large ? cols + 1 : cols;
        if (cur.column + span > kColumns) lineFeed(plane, cur);
        Cell cell;
        const bool blank = cp == U' ' || cp == U'\u3000';
        cell.kind = blank ? CellKind::Empty : CellKind::Lead;
        cell.span = static_cast<std::uint8_t>(span);
        cell.colour = cur.colour;
        cell.face = cur.face;
        cell.size = cur.size;
        cell.ch = cp;
        plane.put(cur.column, cur.row, span, cell);
        cur.column += span;
        ++placed;
    }
    if (end == LineEnd::NewLine) lineFeed(plane, cur);
    return placed;
}

}  // namespace orris
