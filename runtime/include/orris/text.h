#pragma once
// Text: UTF-8 helpers, display widths, the classic number forms, and printing onto the text plane.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orris/screen.h"

namespace orris {

// Splits UTF-8 into code points; each ill-formed sequence gives one U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);
std::string encodeUtf8(char32_t cp);

// Display columns (the Shift-JIS byte count): ASCII and half-width katakana 1, every other character 2.
int columnsOf(char32_t cp);
int displayWidth(std::string_view utf8);

// A number as the classic PRINT shows it: a leading blank or minus sign, the digits (single precision:
// at most seven significant digits, ".5" without the zero), a trailing blank.
std::string numberText(double value);
// The same without the blanks around it, as STR$ gives it but with no leading blank either.
std::string numberDigits(double value);

// A number through a PRINT USING picture: '#' digit places, an optional '.', every other character
// literally. A number too wide for its places is shown whole with a leading '%'.
std::string formatUsing(std::string_view picture, double value);

enum class LineEnd { NewLine, Stay };

// The text cursor and where printing goes.
struct TextCursor {
    int column = 0;
    int row = 0;
    Colour colour = Colour::LightGrey;
    int firstRow = 0;  // console area: a line end past lastRow scrolls rows firstRow..lastRow
    int lastRow = kRows - 1;
    TypeFace face = TypeFace::Gothic;
    TypeSize size = TypeSize::Normal;
};

// Prints `text` at the cursor and moves it; wraps at the last column and scrolls the console area at its
// last row. Returns the number of characters placed.
std::size_t printText(TextPlane& plane, TextCursor& cursor, std::string_view text, LineEnd end);

}  // namespace orris
