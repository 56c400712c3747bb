/*
 * Gathers the Japanese texts that the catalogues need. Each C++ file is read whole and its string
 * literals are pulled out by a small scanner; only those with Japanese are kept, dropping ones
 * that are only half-width kana or listed as never shown. The shared folders come first under an
 * empty context, then each lesson in name order under its folder name, then the lines of the menu
 * file. Files inside a folder are sorted, so the order of entries is stable from run to run.
 */
#include "source_texts.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "orris/text.h"

namespace orris::po {

namespace fs = std::filesystem;

namespace {

// The ranges are hiragana and katakana (・ and ー included), the two main kanji blocks and
// half-width katakana; the brackets run from 「 to 』.
bool japanese(char32_t c) {
    return c == U'、' || c == U'。' || (c >= U'「' && c <= U'』') || (c >= 0x3041 && c <= 0x30FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF61 && c <= 0xFF9F);
}

// Japanese in the sources that no one reads on a screen, and why.
struct NotShown {
    std::string_view file;  // relative to the source folder
    std::string_view text;  // "" for every text of the file
    std::string_view why;
};
// A file matches when it equals the path that sourceTexts builds relative to the source folder, so
// an entry written any other way never matches.
constexpr NotShown kNotShown[] = {
    {"runtime/web/src/screen_keys.cpp", "", "the words of the legends it reads keys off, never printed"},
    {"runtime/src/window_ops.cpp", "明朝", "the name of a font a program asks for"},
    {"launcher/launcher.cpp", "ＭＳ 明朝", "the name of a font a program asks for"},
};

bool notShown(const std::string& file, std::string_view text) {
    for (const NotShown& n : kNotShown)
        if (file == n.file && (n.text.empty() || n.text == text)) return true;
    return false;
}

// Bytes are taken as they are, with no decoding; a file that cannot be opened gives an empty
// string and so no texts.
std::string wholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::vector<Literal> literals(const std::string& src) {
    std::vector<Literal> out;
    std::size_t i = 0;
    int line = 1;
    bool joinable = false;  // nothing but blanks since the last literal
    // The end is clamped to the source size, so an npos from a failed find runs to the end of the
    // source, and every newline passed is counted to keep `line` right.
    auto skipTo = [&](std::size_t end) {
        end = std::min(end, src.size());
        line += static_cast<int>(std::count(src.begin() + static_cast<std::ptrdiff_t>(i),
                                            src.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
        i = end;
    };
    while (i < src.size()) {
        const char c = src[i];
        if (src.compare(i, 2, "//") == 0) {
            skipTo(src.find('\n', i));
            continue;
        }
        if (src.compare(i, 2, "/*") == 0) {
            const std::size_t end = src.find("*/", i + 2);
            skipTo(end == std::string::npos ? end : end + 2);
            continue;
        }
        // A quote after a hex digit is a digit separator, as in 0x1'000, so it is stepped over
        // like any other character.
        if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(src[i - 1])))) {  // not 1'000
            std::size_t k = i + 1;
            while (k < src.size() && src[k] != '\'' && src[k] != '\n') k += src[k] == '\\' ? 2 : 1;
            skipTo(k + 1);
            joinable = false;
            continue;
        }
        // The delimiter lies between R" and the parenthesis: for R"x(a)x" the close is )x". With
        // no parenthesis or no close, the scan stops and the rest of the file is dropped.
        if (c == 'R' && src.compare(i, 2, "R\"") == 0 && (i == 0 || !std::isalnum(static_cast<unsigned char>(src[i - 1])))) {
            const std::size_t open = src.find('(', i);
            if (open == std::string::npos) break;
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = src.find(close, open);
            if (end == std::string::npos) break;
            out.push_back({src.substr(open + 1, end - open - 1), line});
            skipTo(end + close.size());
            joinable = false;
            continue;
        }
        if (c == '"') {
            const int first = line;
            std::string text;
            std::size_t k = i + 1;
            while (k < src.size() && src[k] != '"' && src[k] != '\n') {
                if (src[k] == '\\' && k + 1 < src.size()) {
                    const char e = src[k + 1];
                    text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                    k += 2;
                    continue;
                }
                text += src[k++];
            }
            skipTo(k + 1);
            // "ab" "cd" become one literal "abcd", which keeps the line of "ab".
            if (joinable && !out.empty()) out.back().text += text;
            else out.push_back({text, first});
            joinable = true;
            continue;
        }
        // Any other character, such as a comma, ends the join, so "a", "b" stay two literals.
        if (!std::isspace(static_cast<unsigned char>(c))) joinable = false;
        skipTo(i + 1);
    }
    return out;
}

bool hasJapanese(std::string_view text) {
    for (char32_t c : decodeUtf8(text))
        if (japanese(c)) return true;
    return false;
}

bool onlyKanaKeys(std::string_view text) {
    const auto chars = decodeUtf8(text);
    return std::all_of(chars.begin(), chars.end(), [](char32_t c) { return c >= 0xFF61 && c <= 0xFF9F; });
}

std::vector<SourceText> sourceTexts(const fs::path& sourceDir) {
    std::vector<SourceText> out;
    auto folder = [&](const fs::path& dir, const std::string& context) {
        std::vector<fs::path> files;
        std::error_code ec;
        // The error_code makes a missing folder add nothing instead of throwing.
        for (const auto& e : fs::recursive_directory_iterator(dir, ec)) {
            const std::string ext = e.path().extension().string();
            // Paths with a tests folder are skipped by a plain "/tests/" text search on the full
            // path.
            if (e.path().string().find("/tests/") == std::string::npos && (ext == ".cpp" || ext == ".h"))
                files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            // This relative name is used both for the kNotShown match and for the place printed in
            // the template.
            const std::string name = fs::relative(file, sourceDir).string();
            for (const Literal& l : literals(wholeFile(file)))
                if (hasJapanese(l.text) && !onlyKanaKeys(l.text) && !notShown(name, l.text))
                    out.push_back({context, l.text, name, l.line});
        }
    };
    for (const char* shared : {"runtime/include", "runtime/internal/include", "runtime/src", "runtime/sdl/src",
                               "runtime/web/src", "toolkit", "launcher"})
        folder(sourceDir / shared, "");
    std::vector<fs::path> lessons;
    for (const auto& e : fs::directory_iterator(sourceDir / "lessons"))
        if (e.is_directory()) lessons.push_back(e.path());
    std::sort(lessons.begin(), lessons.end());
    for (const fs::path& lesson : lessons) folder(lesson, lesson.filename().string());
    // The package's menu: each lesson's title, printed on its tile.
    const std::string menu = "launcher/menu/LAUNCHER.MNU.utf8";
    // Lines are numbered from 1, and a trailing \r is dropped so that CRLF files give the same
    // titles.
    std::istringstream lines(wholeFile(sourceDir / menu));
    int line = 0;
    for (std::string title; std::getline(lines, title);) {
        ++line;
        if (!title.empty() && title.back() == '\r') title.pop_back();
        if (hasJapanese(title)) out.push_back({"", title, menu, line});
    }
    return out;
}

}  // namespace orris::po
