// The programs in English. Every gallery walk is run in both languages and each English screen is held
// against its Japanese one: no Japanese left on it, no word run past the last column, no text where the
// Japanese had none that lands on a figure, and legible on a projector. Every Japanese text in the programs'
// sources has its English in the catalogue. And the language is chosen the ways the guide documents.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "orris/internal/catalogue.h"
#include "orris/frame_checks.h"
#include "orris/legibility.h"
#include "orris/testkit.h"
#include "orris/text.h"

namespace orris::testkit {

void PrintTo(const GalleryScript& g, std::ostream* os) { *os << g.path; }

namespace {

namespace fs = std::filesystem;

// Kana (full and half width), kanji and the Japanese marks 、。「」『』・ー and their kin.
bool japanese(char32_t c) {
    return (c >= 0x3001 && c <= 0x303F) || (c >= 0x3041 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF61 && c <= 0xFF9F);
}

bool hasJapanese(std::string_view text) {
    for (char32_t c : decodeUtf8(text))
        if (japanese(c)) return true;
    return false;
}

bool letter(const std::string& cell) { return cell.size() == 1 && std::isalpha(static_cast<unsigned char>(cell[0])); }

// The graphics under a cell are of one colour: no line or edge of a figure crosses it.
bool plainUnder(const Snapshot& s, int column, int row) {
    const int first = s.pixel(column * 8, row * 18);
    for (int y = row * 18; y < row * 18 + 18; ++y)
        for (int x = column * 8; x < column * 8 + 8; ++x)
            if (s.pixel(x, y) != first) return false;
    return true;
}

// What is wrong with an English screen, held against the same screen in Japanese (legibility apart).
std::vector<std::string> englishFaults(const Snapshot& en, const Snapshot& ja) {
    std::vector<std::string> faults;
    for (int row = 0; row < 24; ++row) {
        const std::string text = en.row(row);
        if (hasJapanese(text)) faults.push_back("row " + std::to_string(row) + " is Japanese: " + text);
        if (row < 23 && letter(en.cells(79, row, 1)) && letter(en.cells(0, row + 1, 1)))
            faults.push_back("row " + std::to_string(row) + " runs past the last column into row " +
                             std::to_string(row + 1) + ", cutting a word: " + text);
        for (int column = 0; column < 80; ++column) {
            if (en.cells(column, row, 1) == " " || en.attribute(column, row) == '.') continue;
            if (ja.attribute(column, row) != '.' && ja.cells(column, row, 1) != " ") continue;
            if (ja.cells(column, row, 1).empty()) continue;  // the right half of a full-width character
            if (!plainUnder(en, column, row)) {
                faults.push_back("row " + std::to_string(row) + " column " + std::to_string(column) +
                                 ": text on a figure where the Japanese had none: " + text);
                break;
            }
        }
    }
    return faults;
}

class English : public ::testing::TestWithParam<GalleryScript> {};

TEST_P(English, EveryGalleryScreenReadsInEnglishWhereTheJapaneseStood) {
    const GalleryScript& g = GetParam();
    if (!built(g.program)) GTEST_SKIP() << g.program << " is not built";
    const std::string script = readFile(g.path);
    const orris::testkit::Run ja = run(g.program, script, {{"ORRIS_LANG", "ja"}}, {}, installedDataFiles());
    const orris::testkit::Run en = run(g.program, script, {{"ORRIS_LANG", "en"}}, {}, installedDataFiles());
    ASSERT_EQ(en.status, 0) << en.errors;
    ASSERT_FALSE(en.events("start").empty());
    EXPECT_EQ(en.events("start")[0].get("language"), "en") << en.errors;
    int screens = 0;
    for (const Event& e : en.events("snap")) {
        const std::string name = e.get("name");
        const Snapshot s = en.snap(name), j = ja.snap(name);
        ASSERT_TRUE(s.valid() && j.valid()) << g.program << "/" << name;
        ++screens;
        for (const std::string& fault : englishFaults(s, j)) ADD_FAILURE() << g.program << "/" << name << ": " << fault;
        for (const LegibilityMiss& m : legibilityMisses(s)) ADD_FAILURE() << g.program << "/" << name << ": " << describe(m);
    }
    EXPECT_GT(screens, 0);
    fs::remove_all(ja.dir);
    fs::remove_all(en.dir);
}

std::string testName(const ::testing::TestParamInfo<GalleryScript>& info) {
    const std::string stem = fs::path(info.param.path).stem().string();
    std::string name = info.param.program + (stem == "gallery" || stem == info.param.program ? "" : "_" + stem);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Gallery, English, ::testing::ValuesIn(galleryScripts(ORRIS_SOURCE_DIR)), testName);

// The checks above, on screens made to fail them.
TEST(EnglishFaults, FindJapaneseWrappedWordsAndTextOnFigures) {
    Snapshot ja, en;
    ja.graphics.assign(640 * 480, 0);
    ja.seen = ja.graphics;
    ja.text.assign(24, std::string(80, ' '));
    ja.attributes.assign(24, std::string(80, '.'));
    en = ja;
    EXPECT_TRUE(englishFaults(en, ja).empty());

    Snapshot left = en;
    left.text[3] = "Griffith " + std::string("実験") + std::string(67, ' ');
    left.attributes[3] = std::string(80, '7');
    EXPECT_EQ(englishFaults(left, ja).size(), 1u);

    Snapshot wrapped = en;
    wrapped.text[5] = std::string(75, ' ') + "trans";
    wrapped.text[6] = "formation" + std::string(71, ' ');
    wrapped.attributes[5] = std::string(80, '7');
    wrapped.attributes[6] = std::string(80, '7');
    const auto wraps = englishFaults(wrapped, ja);
    ASSERT_EQ(wraps.size(), 1u);
    EXPECT_NE(wraps[0].find("past the last column"), std::string::npos);

    Snapshot onFigure = en;
    for (int y = 0; y < 480; ++y) onFigure.graphics[static_cast<std::size_t>(y * 640 + 100)] = 1;  // a line at x 100
    onFigure.text[10] = std::string(10, ' ') + "label" + std::string(65, ' ');
    onFigure.attributes[10] = std::string(10, '.') + std::string(5, '7') + std::string(65, '.');
    const auto on = englishFaults(onFigure, ja);
    ASSERT_FALSE(on.empty());
    EXPECT_NE(on[0].find("on a figure"), std::string::npos);
    // Where the Japanese stood, the English may stand too.
    Snapshot jaThere = ja;
    jaThere.text[10] = onFigure.text[10];
    jaThere.attributes[10] = onFigure.attributes[10];
    EXPECT_TRUE(englishFaults(onFigure, jaThere).empty());
}

// ---- every Japanese text in the sources has its English

struct Literal {
    std::string text;
    int line;
};

// The string literals of C++ source, adjacent ones joined, comments and character literals skipped. Raw
// strings are taken whole; escapes are kept as written (a text with one is checked by eye).
std::vector<Literal> literals(const std::string& src) {
    std::vector<Literal> out;
    std::size_t i = 0;
    int line = 1;
    bool joinable = false;  // only blanks since the last literal
    while (i < src.size()) {
        const char c = src[i];
        if (c == '\n') ++line;
        if (src.compare(i, 2, "//") == 0) {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (src.compare(i, 2, "/*") == 0) {
            const std::size_t end = src.find("*/", i + 2);
            for (std::size_t k = i; k < std::min(end, src.size()); ++k) line += src[k] == '\n';
            i = end == std::string::npos ? src.size() : end + 2;
            continue;
        }
        if (c == '\'') {
            i += 1;
            while (i < src.size() && src[i] != '\'') i += src[i] == '\\' ? 2 : 1;
            ++i;
            joinable = false;
            continue;
        }
        if (c == 'R' && src.compare(i, 2, "R\"") == 0 && (i == 0 || !std::isalnum(static_cast<unsigned char>(src[i - 1])))) {
            const std::size_t open = src.find('(', i);
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = src.find(close, open);
            out.push_back({src.substr(open + 1, end - open - 1), line});
            for (std::size_t k = i; k < end; ++k) line += src[k] == '\n';
            i = end + close.size();
            joinable = false;
            continue;
        }
        if (c == '"') {
            std::string text;
            ++i;
            while (i < src.size() && src[i] != '"') {
                if (src[i] == '\\' && i + 1 < src.size()) {
                    const char e = src[i + 1];
                    text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                    i += 2;
                    continue;
                }
                text += src[i++];
            }
            ++i;
            if (joinable && !out.empty()) out.back().text += text;
            else out.push_back({text, line});
            joinable = true;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) joinable = false;
        ++i;
    }
    return out;
}

// Half-width kana alone are keys of the kana keyboard (the twins of digits and letters), never shown.
bool onlyKanaKeys(std::string_view text) {
    for (char32_t c : decodeUtf8(text))
        if (c < 0xFF61 || c > 0xFF9F) return false;
    return true;
}

TEST(EnglishCatalogue, ReadsLiteralsAsTheCompilerJoinsThem) {
    const auto found = literals("// \"not 1\"\nauto a = \"一\" \"二\";  /* \"not 2\" */ f('\"', \"三\\\"\");\nR\"(四\")\"");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].text, "一二");
    EXPECT_EQ(found[1].text, "三\"");
    EXPECT_EQ(found[2].text, "四\"");
    EXPECT_EQ(found[2].line, 3);
}

TEST(EnglishCatalogue, HasEveryJapaneseTextOfEveryProgram) {
    std::string why;
    const auto catalogue = Catalogue::fromMo(readFile(binDir() + "/orris-en.mo"), &why);
    ASSERT_TRUE(catalogue) << why;
    const fs::path source = ORRIS_SOURCE_DIR;
    int texts = 0;
    auto check = [&](const fs::path& file, const std::string& context) {
        for (const Literal& l : literals(readFile(file.string()))) {
            if (!hasJapanese(l.text) || onlyKanaKeys(l.text)) continue;
            ++texts;
            if (!catalogue->find(context, l.text) && !catalogue->find("", l.text))
                ADD_FAILURE() << fs::relative(file, source).string() << ":" << l.line << ": no English for \"" << l.text
                              << "\"" << (context.empty() ? "" : " (msgctxt \"" + context + "\")");
        }
    };
    auto sources = [&](const fs::path& folder, const std::string& context) {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(folder, ec)) {
            const std::string ext = e.path().extension().string();
            if (e.path().string().find("/tests/") != std::string::npos || (ext != ".cpp" && ext != ".h")) continue;
            check(e.path(), context);
        }
    };
    for (const auto& e : fs::directory_iterator(source / "lessons")) sources(e.path(), e.path().filename().string());
    for (const char* folder : {"toolkit", "launcher", "runtime/src", "runtime/include", "runtime/internal/include",
                               "runtime/sdl/src", "runtime/web/src"})
        sources(source / folder, "");
    // The titles of the package's menu.
    std::istringstream menu(readFile((source / "launcher/menu/LAUNCHER.MNU.utf8").string()));
    int line = 0;
    for (std::string title; std::getline(menu, title);) {
        ++line;
        if (!title.empty() && title.back() == '\r') title.pop_back();
        if (!hasJapanese(title)) continue;
        ++texts;
        if (!catalogue->find("launcher", title) && !catalogue->find("", title))
            ADD_FAILURE() << "launcher/menu/LAUNCHER.MNU.utf8:" << line << ": no English for \"" << title << "\"";
    }
    EXPECT_GT(texts, 1000);
}

// ---- choosing the language

TEST(EnglishChoice, FollowsOrrisLangThenTheLocaleSettingsInTheirOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* language;
        const char* note;  // on stderr, or ""
    };
    const Case cases[] = {
        {{}, "ja", ""},
        {{{"LANG", "C.UTF-8"}}, "ja", ""},
        {{{"ORRIS_LANG", "en"}}, "en", ""},
        {{{"LANG", "en_US.UTF-8"}}, "en", ""},
        {{{"LANG", "ja_JP.UTF-8"}}, "ja", ""},
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ja", ""},
        {{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, "en", ""},
        {{{"LANGUAGE", "fr:en_GB"}, {"LANG", "ja_JP.UTF-8"}}, "en", ""},
        {{{"LANGUAGE", "ja"}, {"LC_ALL", "en_US.UTF-8"}}, "ja", ""},
        {{{"ORRIS_LANG", "ja"}, {"LANG", "en_US.UTF-8"}}, "ja", ""},
        {{{"ORRIS_LANG", "klingon"}, {"LANG", "en_US.UTF-8"}}, "en", "ORRIS_LANG=klingon"},
    };
    for (const Case& c : cases) {
        const orris::testkit::Run r = run("launcher", "snap s\n", c.env);
        ASSERT_EQ(r.status, 0) << r.errors;
        ASSERT_FALSE(r.events("start").empty());
        std::string described;
        for (const auto& [k, v] : c.env) described += k + "=" + v + " ";
        EXPECT_EQ(r.events("start")[0].get("language"), c.language) << described;
        if (*c.note) EXPECT_NE(r.errors.find(c.note), std::string::npos) << described << r.errors;
        else EXPECT_EQ(r.errors, "") << described;
        // What the learner reads agrees.
        bool kana = false;
        for (const std::string& row : r.snap("s").text) kana = kana || hasJapanese(row);
        EXPECT_EQ(kana, std::string(c.language) == "ja") << described;
        fs::remove_all(r.dir);
    }
}

TEST(EnglishChoice, ABrokenCatalogueLeavesTheLessonInJapaneseWithAWord) {
    const fs::path config = fs::temp_directory_path() / ("orris-english-" + std::to_string(::getpid()));
    fs::create_directories(config / "orris");
    std::ofstream(config / "orris" / "orris-en.mo") << "not a catalogue at all, but long enough to be read";
    const orris::testkit::Run r = run("pneumo", "snap s\n", {{"ORRIS_LANG", "en"}, {"XDG_CONFIG_HOME", config.string()}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.events("start")[0].get("language"), "ja");
    EXPECT_NE(r.errors.find("orris-en.mo"), std::string::npos) << r.errors;
    EXPECT_NE(r.snap("s").row(2).find("メンデル"), std::string::npos);
    fs::remove_all(config);
    fs::remove_all(r.dir);
}

TEST(EnglishChoice, AProgramStartedFromAnotherSpeaksItsLanguage) {
    // virion's closing choice 2 starts blender; followed, blender's start is in the same trace.
    const orris::testkit::Run r = run("virion", "key ENTER\nwait 2600\nkey 2\nwait 10\nsnap s\n",
                      {{"LANG", "en_US.UTF-8"}, {"ORRIS_FOLLOW", "1"}});
    std::vector<std::string> starts;
    for (const Event& e : r.events("start")) starts.push_back(e.get("program") + ":" + e.get("language"));
    EXPECT_EQ(starts, (std::vector<std::string>{"virion:en", "blender:en"})) << r.errors;
    fs::remove_all(r.dir);
}

}  // namespace
}  // namespace orris::testkit
