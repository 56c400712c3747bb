/*
 * Collects every character written inside the string and character literals of C++ source text,
 * using a single-pass lexer that tracks line numbers, and checks each one against the font.
 * Lexer::run looks at the byte at the cursor and either skips it (blanks, comments, #include
 * lines, identifiers, pp-numbers) or enters a quoted or raw literal. Inside a literal, text()
 * decodes UTF-8 and escape() handles backslash sequences. checkSource keeps characters from U+00A0
 * up, plus any bad UTF-8, and tests each against find and columns. checkTree feeds it the matching
 * files in sorted order.
 */
#include "source_scan.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "orris/font.h"
#include "orris/utf8.h"

namespace orris::font::scan {
namespace {

bool isIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdent(char c) { return isIdentStart(c) || isDigit(c); }
// Returns -1 for a non-hex byte, and escape() uses that as its signal to stop reading digits.
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Holds the text as a view, a cursor i_ and a 1-based line_. Each helper moves i_ past what it
// consumed and appends decoded characters to out_.
class Lexer {
public:
    explicit Lexer(std::string_view text) : s_(text) {}

    std::vector<LiteralChar> run() {
        bool lineStart = true;  // nothing but blanks so far on this line
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '\n') {
                newline();
                lineStart = true;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++i_;
                continue;
            }
            // A '#' is a directive only as the first non-blank on a line. Any other '#' falls
            // through to the final branch and is skipped by one byte.
            const bool directive = lineStart && c == '#';
            lineStart = false;
            if (directive) {
                skipInclude();
            } else if (s_.substr(i_, 2) == "//") {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else if (s_.substr(i_, 2) == "/*") {
                i_ += 2;
                while (i_ < s_.size() && s_.substr(i_, 2) != "*/") s_[i_] == '\n' ? newline() : void(++i_);
                // If the comment is never closed, this moves i_ past the end, which simply ends
                // the main loop.
                i_ += 2;
            } else if (isIdentStart(c)) {
                // Identifiers are stepped over as a whole so that an encoding or raw prefix such
                // as u8 or R is seen right before its quote.
                identifier();
            } else if (isDigit(c) || (c == '.' && i_ + 1 < s_.size() && isDigit(s_[i_ + 1]))) {
                // A '.' followed by a digit, as in .5, starts a number too.
                number();
            } else if (c == '"' || c == '\'') {
                quoted(c);
            } else {
                ++i_;
            }
        }
        return std::move(out_);
    }

private:
    void newline() {
        ++i_;
        ++line_;
    }

    // #include names are file names, not text on screen.
    void skipInclude() {
        // j skips the '#' and any blanks, and k then ends the directive name. For "  #  include
        // <x>", word becomes "include".
        std::size_t j = i_ + 1;
        while (j < s_.size() && (s_[j] == ' ' || s_[j] == '\t')) ++j;
        std::size_t k = j;
        while (k < s_.size() && isIdent(s_[k])) ++k;
        const std::string_view word = s_.substr(j, k - j);
        // An include line is skipped entirely so its quoted or bracketed file name is never lexed.
        // Other directives resume right after the name, so the strings in a #define still count.
        if (word == "include" || word == "include_next" || word == "import") {
            while (i_ < s_.size() && s_[i_] != '\n') ++i_;
        } else {
            i_ = k;
        }
    }

    void identifier() {
        const std::size_t start = i_;
        while (i_ < s_.size() && isIdent(s_[i_])) ++i_;
        // An identifier at the very end of the text has nothing after it to check.
        if (i_ >= s_.size()) return;
        const std::string_view word = s_.substr(start, i_ - start);
        const char next = s_[i_];
        // The quote must follow the prefix directly. Raw prefixes are matched here and plain ones
        // in the next branch.
        if (next == '"' && (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR")) {
            raw();
        } else if ((next == '"' || next == '\'') && (word == "u8" || word == "u" || word == "U" || word == "L")) {
            quoted(next);
        }
    }

    // A pp-number, so that digit separators (1'000) don't open a character literal.
    void number() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            // Keeps the sign of an exponent, as in 0x1p-3, inside the number. s_[i_ - 1] is read
            // only after the first digit or '.' has been consumed.
            if ((c == '+' || c == '-') && std::string_view("eEpP").find(s_[i_ - 1]) != std::string_view::npos) {
                ++i_;
            } else if (isIdent(c) || c == '.' || (c == '\'' && i_ + 1 < s_.size() && isIdent(s_[i_ + 1]))) {
                ++i_;
            } else {
                break;
            }
        }
    }

    void text() {
        const std::size_t start = i_;
        const char32_t cp = utf8::decode(s_, i_);
        // Marks the character invalid when decode yields U+FFFD from bytes that are not U+FFFD's
        // own encoding, so a genuine replacement character in the source is not flagged.
        const bool invalid = cp == U'\uFFFD' && s_.substr(start, i_ - start) != "\xEF\xBF\xBD";
        out_.push_back({line_, cp, invalid});
    }

    void quoted(char quote) {
        ++i_;
        while (i_ < s_.size() && s_[i_] != quote) {
            const char c = s_[i_];
            if (c == '\n') return;  // unterminated: leave the newline to the main loop
            if (c == '\\') {
                escape();
            } else {
                text();
            }
        }
        // Consumes the closing quote. At the end of the text this leaves i_ one past the end,
        // which ends the loops.
        ++i_;
    }

    void escape() {
        // e is '\0' when the backslash is the last byte. The += 2 steps over both the backslash
        // and e.
        const char e = i_ + 1 < s_.size() ? s_[i_ + 1] : '\0';
        i_ += 2;
        if (e == '\n') {
            ++line_;  // line splice
        } else if (e == 'u' || e == 'U') {
            char32_t cp = 0;
            const std::size_t digits = e == 'u' ? 4 : 8;
            for (std::size_t n = 0; n < digits && i_ < s_.size() && hexValue(s_[i_]) >= 0; ++n, ++i_)
                cp = cp * 16 + static_cast<char32_t>(hexValue(s_[i_]));
            out_.push_back({line_, cp, false});
        } else if (e == 'x') {
            while (i_ < s_.size() && hexValue(s_[i_]) >= 0) ++i_;
        } else if (e >= '0' && e <= '7') {
            // An octal escape has up to three digits and e is the first, so at most two more are
            // taken. For example, \360 consumes 3, 6 and 0.
            for (int n = 1; n < 3 && i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '7'; ++n) ++i_;
        } else if ((e == 'N' || e == 'o') && i_ < s_.size() && s_[i_] == '{') {
            while (i_ < s_.size() && s_[i_] != '}' && s_[i_] != '\n') ++i_;
            if (i_ < s_.size() && s_[i_] == '}') ++i_;
        }
    }

    void raw() {
        ++i_;
        const std::size_t open = s_.find('(', i_);
        if (open == std::string_view::npos) return;
        // The delimiter runs from after the quote up to '('. For u8R"x(a)" ...)x" the closer is
        // )x", so the )" inside does not end the string.
        const std::string close = ")" + std::string(s_.substr(i_, open - i_)) + "\"";
        i_ = open + 1;
        // When the closer is missing, the string runs to the end of the text.
        const std::size_t end = std::min(s_.find(close, i_), s_.size());
        while (i_ < end) s_[i_] == '\n' ? newline() : text();
        i_ = std::min(end + close.size(), s_.size());
    }

    std::string_view s_;
    std::size_t i_ = 0;
    int line_ = 1;
    std::vector<LiteralChar> out_;
};

}  // namespace

std::vector<LiteralChar> literalCharacters(std::string_view text) { return Lexer(text).run(); }

// Produces "file:line: U+XXXX 'c' reason". %04X pads to at least four digits, so U+1F600 keeps
// five. The character itself is printed only for non-ASCII values outside the surrogate range.
std::string describe(const Problem& p) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(p.cp));
    std::string s = p.file + ":" + std::to_string(p.line) + ": " + code;
    if (p.cp >= 0x80 && p.cp <= 0x10FFFF && (p.cp < 0xD800 || p.cp > 0xDFFF)) s += " '" + utf8::encode(p.cp) + "'";
    return s + " " + p.reason;
}

std::vector<Problem> checkSource(std::string_view text, const std::string& file) {
    std::vector<Problem> problems;
    for (const LiteralChar& c : literalCharacters(text)) {
        // Control characters are never drawn; every other character is, and so needs a glyph.
        if (c.cp < 0xA0 && !c.invalidUtf8) continue;
        if (c.invalidUtf8) {
            problems.push_back({file, c.line, c.cp, "is invalid UTF-8 in the source"});
            continue;
        }
        const std::optional<Glyph> g = find(c.cp);
        if (!g) {
            problems.push_back({file, c.line, c.cp, "has no glyph in the font"});
        } else if (g->width != 8 * columns(c.cp)) {
            problems.push_back({file, c.line, c.cp,
                                "has a " + std::to_string(g->width) + "-pixel glyph but takes " +
                                    std::to_string(columns(c.cp)) + " columns"});
        }
    }
    return problems;
}

std::vector<Problem> checkTree(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const char* dir : {"launcher", "toolkit", "lessons", "runtime"}) {
        // A folder that does not exist is skipped rather than treated as an error.
        if (!fs::is_directory(root / dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".hpp")) files.push_back(entry.path());
        }
    }
    // Sorted because the directory iterator's order is unspecified, which keeps the report order
    // stable.
    std::sort(files.begin(), files.end());
    std::vector<Problem> problems;
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // File names are made relative to root, for example lessons/cell/main.cpp.
        for (Problem& p : checkSource(text, path.lexically_relative(root).string())) problems.push_back(std::move(p));
    }
    return problems;
}
}
