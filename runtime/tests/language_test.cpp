// The second language: catalogues read from .mo bytes in either byte order (and broken ones refused with a
// reason), texts looked up under the program's name before the shared entries, patterns filled, and the
// language chosen from the settings in their order of precedence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "orris/internal/catalogue.h"
#include "orris/language.h"
#include "orris/memory_host.h"
#include "orris/testkit.h"

namespace orris {
namespace {

enum class ByteOrder { Little, Big };

struct Entry {
    std::string id;  // "context\x04id" for an entry under a program's name
    std::string str;
};

void putWord(std::string& out, std::size_t at, std::uint32_t w, ByteOrder order) {
    for (int i = 0; i < 4; ++i) {
        const int shift = order == ByteOrder::Little ? 8 * i : 8 * (3 - i);
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((w >> shift) & 0xff);
    }
}

// A .mo file as msgfmt writes it (ids sorted, no hash table), in the byte order asked for.
std::string moBytes(std::vector<Entry> entries, ByteOrder order) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    const auto n = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t ids = 28, strs = ids + 8 * n;
    std::string out(strs + 8 * n, '\0');
    putWord(out, 0, 0x950412de, order);
    putWord(out, 4, 0, order);
    putWord(out, 8, n, order);
    putWord(out, 12, ids, order);
    putWord(out, 16, strs, order);
    auto add = [&](std::uint32_t table, std::uint32_t i, const std::string& s) {
        putWord(out, table + 8 * i, static_cast<std::uint32_t>(s.size()), order);
        putWord(out, table + 8 * i + 4, static_cast<std::uint32_t>(out.size()), order);
        out += s;
        out.push_back('\0');
    };
    for (std::uint32_t i = 0; i < n; ++i) add(ids, i, entries[i].id);
    for (std::uint32_t i = 0; i < n; ++i) add(strs, i, entries[i].str);
    return out;
}

const std::vector<Entry> kEntries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"黒い字 black", "shared black"},
    {"probe\x04黒い字 black", "black letters"},
    {"probe ﾃｽﾄ", "probe test"},
    {"(1/4)", ""},  // not translated yet
    {"確認", "Please confirm"},
    {"終了してよろしいですか？", "Do you want to end?"},
    {"キャンセル", "Cancel"},
};

TEST(Catalogue, ReadsEitherByteOrder) {
    for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
        std::string why;
        const auto c = Catalogue::fromMo(moBytes(kEntries, order), &why);
        ASSERT_TRUE(c) << why;
        EXPECT_EQ(c->size(), kEntries.size() - 2) << "the header and the untranslated entry are no entries";
        EXPECT_EQ(c->find("probe", "黒い字 black"), "black letters");
        EXPECT_EQ(c->find("", "黒い字 black"), "shared black");
        EXPECT_EQ(c->find("", "probe ﾃｽﾄ"), "probe test");
        EXPECT_FALSE(c->find("probe", "probe ﾃｽﾄ")) << "no entry under the name: the caller asks again without";
        EXPECT_FALSE(c->find("", "(1/4)"));
        EXPECT_FALSE(c->find("", "")) << "the header is no translation";
    }
}

TEST(Catalogue, RefusesBrokenFilesSayingWhy) {
    const std::string good = moBytes(kEntries, ByteOrder::Little);
    auto with = [&](std::size_t at, std::uint32_t w) {
        std::string bytes = good;
        putWord(bytes, at, w, ByteOrder::Little);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "too short"},
        {"a header cut short", good.substr(0, 20), "too short"},
        {"a PNG", "\x89PNG\r\n\x1a\n" + std::string(40, '\0'), "not a .mo"},
        {"a later major revision", with(4, 0x00020000), "revision"},
        {"more entries than the file holds", with(8, 1000), "past its end"},
        {"a table placed past the end", with(12, 0x7ffffff0), "past its end"},
        {"a text longer than the file", with(28, 0x00100000), "a text runs past"},
        {"a text placed past the end", with(32, 0xfffffff0), "a text runs past"},
        {"a text without its closing NUL", good.substr(0, good.size() - 1), "a text runs past"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(Catalogue::fromMo(c.bytes, &why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

TEST(Language, PatternsTakeTheirValues) {
    struct Case {
        const char* pattern;
        std::vector<std::string_view> values;
        const char* expected;
    };
    const Case cases[] = {
        {"エラー %1：%2", {"53", "ファイルが見つかりません"}, "エラー 53：ファイルが見つかりません"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"Speed %1%", {"50"}, "Speed 50%"},
        {"100%% sure, %1", {"yes"}, "100% sure, yes"},
        {"%1 and %3", {"a"}, "a and "},
        {"%0 stays, as does a lone %", {"x"}, "%0 stays, as does a lone %"},
        {"「%1」は、このパッケージには入っていません。", {"helix"}, "「helix」は、このパッケージには入っていません。"},
    };
    for (const Case& c : cases) {
        std::string out;
        switch (c.values.size()) {
            case 1: out = withValues(c.pattern, {c.values[0]}); break;
            case 2: out = withValues(c.pattern, {c.values[0], c.values[1]}); break;
            default: out = withValues(c.pattern, {}); break;
        }
        EXPECT_EQ(out, c.expected) << c.pattern;
    }
}

TEST(Language, ChosenFromTheSettingsInOrder) {
    constexpr Language ja = Language::Japanese, en = Language::English;
    struct Case {
        const char* what;
        std::map<std::string, std::string, std::less<>> settings;
        Language language;
        const char* from;
        bool noted;
        const char* handed = "";  // ORRIS_LANG as the program before handed it over
    };
    const Case cases[] = {
        {"nothing set", {}, ja, "", false},
        {"ORRIS_LANG over everything", {{"ORRIS_LANG", "en"}, {"LANGUAGE", "ja"}, {"LANG", "ja_JP.UTF-8"}}, en,
         "ORRIS_LANG", false},
        {"ORRIS_LANG ja over an English locale", {{"ORRIS_LANG", "ja"}, {"LC_ALL", "en_US.UTF-8"}}, ja, "ORRIS_LANG",
         false},
        {"ORRIS_LANG with a region", {{"ORRIS_LANG", "en_GB"}}, en, "ORRIS_LANG", false},
        {"an unknown ORRIS_LANG is noted, the locale decides", {{"ORRIS_LANG", "fr"}, {"LANG", "en_US.UTF-8"}}, en,
         "LANG", true},
        {"a word that only starts like a code", {{"ORRIS_LANG", "english"}}, ja, "", true},
        {"LANGUAGE over LC_ALL", {{"LANGUAGE", "en_US"}, {"LC_ALL", "ja_JP.UTF-8"}}, en, "LANGUAGE", false},
        {"LANGUAGE's first language we have", {{"LANGUAGE", "fr:de:en:ja"}, {"LANG", "ja_JP.UTF-8"}}, en, "LANGUAGE",
         false},
        {"LANGUAGE with none of ours leaves it to LC_ALL", {{"LANGUAGE", "fr:de"}, {"LC_ALL", "en_GB.UTF-8"}}, en,
         "LC_ALL", false},
        {"LC_ALL over LC_MESSAGES", {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, ja, "LC_ALL", false},
        {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, en, "LC_MESSAGES", false},
        {"LANG alone", {{"LANG", "en_AU.UTF-8"}}, en, "LANG", false},
        {"another language gives Japanese", {{"LANG", "de_DE.UTF-8"}}, ja, "LANG", false},
        {"the C locale gives Japanese", {{"LC_ALL", "C.UTF-8"}, {"LANG", "en_US.UTF-8"}}, ja, "LC_ALL", false},
        {"handed over by the program before, over the settings", {{"ORRIS_LANG", "ja"}, {"LANG", "ja_JP.UTF-8"}}, en,
         "ORRIS_LANG", false, "en"},
    };
    for (const Case& c : cases) {
        MemoryHost host;
        host.settings = c.settings;
        if (*c.handed) host.handed["ORRIS_LANG"] = c.handed;
        const LanguageChoice choice = chooseLanguage(host);
        EXPECT_EQ(choice.language, c.language) << c.what;
        EXPECT_EQ(choice.from, c.from) << c.what;
        EXPECT_EQ(!choice.note.empty(), c.noted) << c.what << ": " << choice.note;
        if (c.noted) {
            EXPECT_NE(choice.note.find(c.settings.at("ORRIS_LANG")), std::string::npos) << choice.note;
        }
    }
}

// A program finds its texts under its own name first, then among every program's; the run says on stderr
// what it could not use, and speaks Japanese then.
TEST(Language, ProgramLooksItsTextsUp) {
    const std::string mo = moBytes(kEntries, ByteOrder::Big);
    const auto english = testkit::run("probe", "snap s\n", {{"ORRIS_LANG", "en"}}, {}, {{"orris-en.mo", mo}});
    ASSERT_EQ(english.status, 0) << english.errors;
    const auto s = english.snap("s");
    EXPECT_NE(s.row(6).find("black letters"), std::string::npos) << s.row(6);
    EXPECT_EQ(s.row(0).substr(0, 5), "(1/4)") << "an untranslated text stays as it is";
    ASSERT_FALSE(english.events("caption").empty());
    EXPECT_EQ(english.events("caption").front().get("text"), "probe test");

    const auto japanese = testkit::run("probe", "snap s\n", {{"LANG", "ja_JP.UTF-8"}}, {}, {{"orris-en.mo", mo}});
    EXPECT_NE(japanese.snap("s").row(6).find("黒い字 black"), std::string::npos);

    const auto broken = testkit::run("probe", "snap s\n", {{"ORRIS_LANG", "en"}, {"LANGUAGE", "en"}}, {},
                                     {{"orris-en.mo", mo.substr(0, 40)}});
    EXPECT_EQ(broken.status, 0);
    EXPECT_NE(broken.snap("s").row(6).find("黒い字 black"), std::string::npos);
    EXPECT_NE(broken.errors.find("orris-en.mo: its tables run past its end; the lesson speaks Japanese"), std::string::npos)
        << broken.errors;

    // A message box: its caption, its text and its Cancel button.
    const auto box = testkit::run("probe", "snap during\nkey ENTER\n", {{"ORRIS_LANG", "en"}}, {"box"},
                                  {{"orris-en.mo", mo}});
    ASSERT_TRUE(box.has("msgbox")) << box.errors;
    EXPECT_EQ(box.events("msgbox")[0].get("caption"), "Please confirm");
    EXPECT_EQ(box.events("msgbox")[0].get("text"), "Do you want to end?");

    const auto unknown = testkit::run("probe", "snap s\n", {{"ORRIS_LANG", "xx"}});
    EXPECT_NE(unknown.errors.find("ORRIS_LANG=xx"), std::string::npos) << unknown.errors;
    EXPECT_NE(unknown.snap("s").row(6).find("黒い字 black"), std::string::npos);
}

}  // namespace
}  // namespace orris
