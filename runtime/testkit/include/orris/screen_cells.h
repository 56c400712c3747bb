#pragma once
// Reading a snapshot's text grid by column, as a lesson places its text: full-width characters take two
// columns. Unlike Snapshot::cells, a character that starts in the range counts whole and nothing is padded.
#include <string>

#include "orris/testkit.h"
#include "orris/text.h"

namespace orris::testkit {

// The characters that begin in `width` columns of a row from `column` on, blanks included.
inline std::string cells(const Snapshot& s, int column, int row, int width) {
    std::string out;
    int c = 0;
    for (char32_t cp : decodeUtf8(s.row(row))) {
        if (c >= column && c < column + width) out += encodeUtf8(cp);
        c += columnsOf(cp);
    }
    return out;
}

}  // namespace orris::testkit
