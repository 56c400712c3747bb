// The menu that ships in build/bin: Shift-JIS, titles that fit their tiles, the package's lessons on their
// pages, the guide beside it; and the gallery script walking the launcher's screens with it.
#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "launcher_helpers.h"

namespace launcher_test {
namespace {

// Whole-text conversion; nullopt when the text is not valid in `from`.
std::optional<std::string> convert(const std::string& text, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string in = text, out(text.size() * 4 + 16, '\0');
    char* ip = in.data();
    char* op = out.data();
    std::size_t il = in.size(), ol = out.size();
    const bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1) && il == 0;
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(out.size() - ol);
    return out;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

// The lessons the build makes, one name a line, written when the build is configured.
std::set<std::string> builtLessons() {
    std::set<std::string> out;
    std::istringstream list(orris::testkit::readFile(ORRIS_LESSON_LIST));
    for (std::string name; std::getline(list, name);)
        if (!name.empty()) out.insert(name);
    return out;
}

// A record's item number places it: items 1–30 are the tiles of page 1, 31–60 of page 2, and so on.
int pageOf(int item) { return (item - 1) / 30 + 1; }

std::filesystem::path bin() { return orris::testkit::binDir(); }

TEST(ShippedMenu, ShiftJisTitlesFitAndEveryLessonIsOnItsPage) {
    const std::string raw = orris::testkit::readFile(bin() / "LAUNCHER.MNU");
    ASSERT_FALSE(raw.empty());
    ASSERT_TRUE(convert(raw, "CP932", "UTF-8")) << "the whole file is Shift-JIS";
    EXPECT_FALSE(convert(raw, "UTF-8", "UTF-8")) << "and not UTF-8";

    // Shift-JIS bytes are display columns, so the raw lines measure the titles.
    const auto lines = splitLines(raw);
    ASSERT_EQ(lines.size() % 3, 0u);
    const std::set<std::string> built = builtLessons();
    ASSERT_FALSE(built.empty()) << ORRIS_LESSON_LIST;
    std::set<std::string> lessons;
    std::set<int> captions;
    std::map<int, int> tilesUsed;  // page → lessons on it
    int documents = 0;
    for (std::size_t i = 0; i < lines.size(); i += 3) {
        const int item = std::stoi(lines[i]);
        const std::string& title = lines[i + 1];
        const std::string& name = lines[i + 2];
        ASSERT_GE(item, 1);
        ASSERT_LE(item, 155);
        if (item > 150) {
            EXPECT_FALSE(title.empty()) << "caption " << item;
            captions.insert(item);
            continue;
        }
        EXPECT_FALSE(title.empty()) << "item " << item;
        EXPECT_LE(title.size(), 19u) << "item " << item << ": " << *convert(title, "CP932", "UTF-8");
        if (name.find(".txt") != std::string::npos) {
            ++documents;
            EXPECT_EQ(pageOf(item), 5) << name;
            const std::string doc = orris::testkit::readFile(bin() / name);
            EXPECT_GT(doc.size(), 1000u) << name << " is installed beside the menu";
            EXPECT_TRUE(convert(doc, "UTF-8", "UTF-8")) << name << " is UTF-8";
            continue;
        }
        EXPECT_TRUE(built.count(name)) << "item " << item << ": " << name << " is not a lesson the build makes";
        // The menu says which page a lesson is on: one of the four lesson pages, its tiles filled from the
        // first without a gap.
        const int page = pageOf(item);
        EXPECT_LE(page, 4) << name << " is on the teachers' page";
        EXPECT_EQ(item, (page - 1) * 30 + 1 + tilesUsed[page]++) << name << " leaves an empty tile before it";
        EXPECT_TRUE(lessons.insert(name).second) << name << " is listed twice";
    }
    EXPECT_EQ(lessons, built) << "every lesson the build makes is on the menu";
    EXPECT_EQ(documents, 1);
    EXPECT_EQ(captions, (std::set<int>{151, 152, 153, 154, 155}));
}

TEST(ShippedMenu, TheGalleryWalksTheLauncherWithIt) {
    const std::string script = orris::testkit::readFile(std::filesystem::path(LAUNCHER_SOURCE_DIR) / "tests" / "gallery.txt");
    const auto r = orris::testkit::run("launcher", script, {}, {}, {{"LAUNCHER.MNU", orris::testkit::readFile(bin() / "LAUNCHER.MNU")}});
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(r.has("script-end"));
    EXPECT_GE(r.events("snap").size(), 8u);
    const Snapshot p1 = r.snap("page1");
    EXPECT_EQ(cells(p1, 3, 1, 19), "   1 形質転換の発見");
    EXPECT_EQ(cells(p1, 21, 1, 17), "  10 半保存的複製");
    EXPECT_EQ(r.events("caption").back().get("text").rfind(" OrrisⅡメニュー", 0), 0u);
    EXPECT_EQ(cells(r.snap("page5"), 3, 1, 19), " 121 先生用の手引き");
}

// In English every title of the shipped menu stands whole on its tile: looked up before it is padded, within
// the tile's 19 columns, nothing Japanese left on any page, the page's caption and tabs in English too.
TEST(ShippedMenu, EnglishTitlesStandWholeOnTheirTiles) {
    const std::string raw = orris::testkit::readFile(bin() / "LAUNCHER.MNU");
    const auto lines = splitLines(*convert(raw, "CP932", "UTF-8"));
    std::map<int, std::string> titles;
    for (std::size_t i = 0; i + 2 < lines.size(); i += 3)
        if (const int item = std::stoi(lines[i]); item <= 150) titles[item] = lines[i + 1];
    std::string script = "snap p1\n";
    for (int page = 2; page <= 5; ++page) script += "key TAB\nsnap p" + std::to_string(page) + "\n";
    const auto r = orris::testkit::run("launcher", script, {{"ORRIS_LANG", "en"}}, {}, {{"LAUNCHER.MNU", raw}});
    ASSERT_EQ(r.status, 0) << r.errors;
    auto japanese = [](const std::string& text) {
        for (char32_t cp : orris::decodeUtf8(text))
            if ((cp >= 0x3040 && cp <= 0x30ff) || (cp >= 0x3400 && cp <= 0x9fff) || (cp >= 0xff66 && cp <= 0xff9d) ||
                cp == U'、' || cp == U'。')
                return true;
        return false;
    };
    for (int page = 1; page <= 5; ++page) {
        const Snapshot s = r.snap("p" + std::to_string(page));
        for (int row = 0; row < 24; ++row) EXPECT_FALSE(japanese(s.row(row))) << "page " << page << ": " << s.row(row);
        EXPECT_EQ(cells(s, 1, 2, 7), " Page 1");
        for (int k = 1; k <= 30; ++k) {
            const int item = 30 * (page - 1) + k;
            if (!titles.contains(item)) continue;
            const int px = 1 + 26 * ((k - 1) / 10), py = 2 * ((k - 1) % 10) + 3;
            const std::string title = cells(s, py, px + 5, 19);
            EXPECT_NE(title.find_first_not_of(' '), std::string::npos) << "item " << item << " has no title";
            EXPECT_NE(title.front(), ' ') << "item " << item << ": " << title;
            EXPECT_EQ(cells(s, py, px + 24, 2), "  ") << "item " << item << " runs past its tile: " << title;
        }
    }
    for (const auto& caption : r.events("caption")) EXPECT_FALSE(japanese(caption.get("text"))) << caption.get("text");
}

}  // namespace
}  // namespace launcher_test
