#pragma once
// Checks that the text in the program sources can be drawn: every printable non-ASCII character in a
// string or character literal must have a 16-dot gothic glyph as wide as its display columns.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orris::font::scan {
struct LiteralChar {
    int line = 0;
    char32_t cp = 0;
    bool invalidUtf8 = false;
};
// Characters written in the string and character literals of C++ source `text`, raw strings
// included; comments and #include lines are skipped. \u and \U escapes count as their character;
// \x, octal and simple escapes make bytes, not text, and are left out.
std::vector<LiteralChar> literalCharacters(std::string_view text);

struct Problem {
    std::string file;
    int line = 0;
    char32_t cp = 0;
    std::string reason;
};
std::string describe(const Problem& p);

std::vector<Problem> checkSource(std::string_view text, const std::string& file);
// Scans *.cpp, *.h and *.hpp under launcher/, toolkit/, lessons/ and runtime/ of `root`.
std::vector<Problem> checkTree(const std::filesystem::path& root);
}
