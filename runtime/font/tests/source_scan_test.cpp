/*
 * Tests the scanner at three levels: literalCharacters on one-line snippets covering each literal
 * form, checkSource on a multi-line source for line numbers and messages, and checkTree on a
 * temporary folder tree. A final test scans the real source tree and expects no problems at all.
 */
#include "source_scan.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace orris::font::scan {
namespace {

// Characters outside the font are spelled with \x escapes here, which the scan leaves alone, so that
// this file itself passes the tree scan.
const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600
const std::string kNewKanji = "\xE9\xBF\x8B";   // U+9FCB, not in any JIS set

// Keeps only code points from 0x80 up, so the expected lists can ignore the ASCII text in each
// snippet.
std::vector<char32_t> nonAscii(std::string_view source) {
    std::vector<char32_t> cps;
    for (const LiteralChar& c : literalCharacters(source))
        if (c.cp >= 0x80) cps.push_back(c.cp);
    return cps;
}

TEST(SourceScan, FindsCharactersInEveryKindOfLiteral) {
    struct Case {
        std::string source;
        std::vector<char32_t> expected;
    };
    // Each case pins one lexer rule: escaped quotes and digit separators must not end or open a
    // literal early, the )" inside a delimited raw string does not close it, and only #include
    // lines (not #define) are skipped.
    const Case cases[] = {
        {"auto s = \"" + kEmoji + "\";", {0x1F600}},
        {"auto s = u8\"a" + kNewKanji + "b\";", {0x9FCB}},
        {"auto c = U'" + kNewKanji + "';", {0x9FCB}},
        {"auto s = L\"x\" u\"" + kEmoji + "\";", {0x1F600}},
        {"auto s = \"\\U0001F600 \\u9FCB\";", {0x1F600, 0x9FCB}},
        {"auto s = R\"(\"" + kEmoji + "\\)\";", {0x1F600}},
        {"auto s = u8R\"x(a)\" " + kNewKanji + ")x\";", {0x9FCB}},
        {"auto s = \"\\\"" + kEmoji + "\";", {0x1F600}},
        {"auto c = '\\'' + \"" + kEmoji + "\";", {0x1F600}},
        {"int n = 1'000'000; auto s = \"" + kEmoji + "\";", {0x1F600}},
        {"auto x = 0x1p-3'0; auto s = \"" + kEmoji + "\";", {0x1F600}},
        // Bytes from \x and octal escapes are data, not text.
        {"auto s = \"\\xF0\\x9F\\x98\\x80\\360\";", {}},
        {"// \"" + kEmoji + "\"\n/* \"" + kEmoji + "\" */ int a;", {}},
        {"#include \"" + kEmoji + ".h\"\n", {}},
        {"  #  include <" + kEmoji + ">\n", {}},
        {"#define NAME \"" + kEmoji + "\"\n", {0x1F600}},
        {"auto s = \"\xE3\x83\xA1\";", {0x30E1}},
    };
    for (const Case& c : cases) EXPECT_EQ(nonAscii(c.source), c.expected) << c.source;
}

TEST(SourceScan, ReportsFileLineAndCharacter) {
    const std::string source =
        "/* a comment\n"
        "   over lines */\n"
        "auto ok = \"\xE3\x83\xA1\xE3\x83\x8B\xE3\x83\xA5\xE3\x83\xBC \xE2\x91\xA0\xE2\x85\xA1\";\n"  // メニュー ①Ⅱ
        "auto raw = R\"(first\n"
        "second " +
        kEmoji +
        ")\";\n"
        "auto bad = \"" +
        kNewKanji +
        "\";\n"
        "auto broken = \"\xE3\x81\";\n";
    const std::vector<Problem> problems = checkSource(source, "lessons/cell/main.cpp");
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(describe(problems[0]), "lessons/cell/main.cpp:5: U+1F600 '" + kEmoji + "' has no glyph in the font");
    EXPECT_EQ(describe(problems[1]), "lessons/cell/main.cpp:6: U+9FCB '" + kNewKanji + "' has no glyph in the font");
    // Only the line and reason are checked here, since the code point produced from the broken
    // bytes is not pinned.
    EXPECT_EQ(problems[2].line, 7);
    EXPECT_EQ(problems[2].reason, "is invalid UTF-8 in the source");
}

TEST(SourceScan, WalksOnlyTheProgramFolders) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps concurrent test runs from sharing a directory.
    const fs::path root = fs::temp_directory_path() / ("orris_scan_test_" + std::to_string(::getpid()));
    const std::string bad = "auto s = \"" + kEmoji + "\";\n";
    const std::pair<const char*, std::string> files[] = {
        {"lessons/cell/main.cpp", "\n" + bad},
        {"toolkit/menu.hpp", bad},
        {"runtime/include/orris/ok.h", "auto s = \"\xE3\x83\xA1\";\n"},
        {"runtime/notes.txt", bad},
        {"build/gen.cpp", bad},
    };
    for (const auto& [name, text] : files) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << text;
    }
    std::vector<std::string> found;
    for (const Problem& p : checkTree(root)) found.push_back(p.file + ":" + std::to_string(p.line));
    // The tree is removed before the check so the temporary files do not outlive a failure.
    fs::remove_all(root);
    EXPECT_EQ(found, (std::vector<std::string>{"lessons/cell/main.cpp:2", "toolkit/menu.hpp:1"}));
}

TEST(SourceScan, SourceTreeTextIsDrawable) {
    std::string report;
    for (const Problem& p : checkTree(ORRIS_SOURCE_DIR)) report += describe(p) + "\n";
    // Comparing with an empty string makes a failure print every described problem.
    EXPECT_EQ(report, "");
}
}
}
