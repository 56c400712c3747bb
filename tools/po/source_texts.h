#pragma once
// The Japanese texts of the package's sources, as the catalogues must know them: every string literal with
// kana or kanji in the programs' C++ (a lesson's under its name, the toolkit's, launcher's and runtime's
// under none) and the titles of the package's menu.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orris::po {

struct Literal {
    std::string text;
    int line = 0;
};

// The string literals of C++ source, adjacent ones joined as the compiler joins them; comments and character
// literals skipped; simple escapes (\n \t \" \\) read, raw strings taken whole.
std::vector<Literal> literals(const std::string& source);

// Kana (full and half width, ・ and ー among them), kanji, or the marks 、。「」『』.
bool hasJapanese(std::string_view text);
// Half-width kana alone: keys of the kana keyboard (the twins of digits and letters), never shown.
bool onlyKanaKeys(std::string_view text);

struct SourceText {
    std::string context;  // the lesson's name, or "" for a text every program shares
    std::string text;
    std::string file;  // relative to the source folder
    int line = 0;
};
// Every text to translate under `sourceDir`, in file order (tests/ folders left out).
std::vector<SourceText> sourceTexts(const std::filesystem::path& sourceDir);

}  // namespace orris::po
