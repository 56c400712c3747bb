// The programs in English. Every gallery walk is run in both languages and each English screen is held
// against its Japanese one: no Japanese left on it, no word run past the last column, no text where the
// Japanese had none that lands on a figure, and legible on a projector. Every Japanese text in the programs'
// sources has its English in the catalogue. And the language is chosen the ways the guide documents.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "orris/internal/catalogue.h"
#include "orris/frame_checks.h"
#include "gallery_params.h"
#include "orris/legibility.h"
#include "orris/testkit.h"
#include "source_texts.h"

namespace orris::testkit {

using po::hasJapanese;

namespace {

namespace fs = std::filesystem;

bool letter(const std::string& cell) { return cell.size() == 1 && std::isalpha(static_cast<unsigned char>(cell[0])); }

// No line or edge of a figure crosses the body of a character in this cell: in its rows 2–15 every pixel of
// the graphics is of the cell's commonest colour. (A box behind a label, such as a menu's bar, may end in the
// rows between lines.)
bool plainUnder(const Snapshot& s, int column, int row) {
    std::map<int, int> seen;
    for (int y = row * 18; y < row * 18 + 18; ++y)
        for (int x = column * 8; x < column * 8 + 8; ++x) ++seen[s.pixel(x, y)];
    int ground = 0, most = 0;
    for (const auto& [colour, n] : seen)
        if (n > most) ground = colour, most = n;
    for (int y = row * 18 + 2; y < row * 18 + 16; ++y)
        for (int x = column * 8; x < column * 8 + 8; ++x)
            if (s.pixel(x, y) != ground) return false;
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

INSTANTIATE_TEST_SUITE_P(Gallery, English, ::testing::ValuesIn(galleryScripts(ORRIS_SOURCE_DIR)), galleryTestName);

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

TEST(EnglishCatalogue, ReadsLiteralsAsTheCompilerJoinsThem) {
    const auto found = po::literals("// \"not 1\"\nauto a = \"一\" \"二\";  /* \"not 2\" */ f('\"', \"三\\\"\");\nR\"(四\")\"");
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
    const auto texts = po::sourceTexts(ORRIS_SOURCE_DIR);
    for (const po::SourceText& t : texts)
        if (!catalogue->find(t.context, t.text) && !catalogue->find("", t.text))
            ADD_FAILURE() << t.file << ":" << t.line << ": no English for \"" << t.text << "\""
                          << (t.context.empty() ? "" : " (msgctxt \"" + t.context + "\")");
    EXPECT_GT(texts.size(), 800u);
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
