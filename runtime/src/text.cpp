#include "orris/text.h"

#include <cmath>
#include <cstdio>

#include "orris/font.h"
#include "orris/utf8.h"

namespace orris {

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out.push_back(utf8::decode(text, pos));
    return out;
}

std::string encodeUtf8(char32_t cp) { return utf8::encode(cp); }

int columnsOf(char32_t cp) { return font::columns(cp); }

int displayWidth(std::string_view text) { return font::displayWidth(text); }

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
    // As wide as the number needs: a large value or many decimals must show whole, never cut.
    std::string digits;
    if (std::isfinite(value)) {
        digits.resize(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", decimals, value)) + 1);
        digits.resize(static_cast<std::size_t>(std::snprintf(digits.data(), digits.size(), "%.*f", decimals, value)));
    } else {
        digits = numberDigits(value);
    }
    if (digits[0] == '-' && digits.find_first_not_of("-0.") == std::string::npos) digits.erase(0, 1);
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
