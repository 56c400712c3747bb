// The run's language and its catalogue: .mo files read, texts looked up, the language chosen from the settings.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "orris/internal/catalogue.h"
#include "orris/internal/runtime_state.h"

namespace orris {

namespace {

constexpr std::uint32_t kMoMagic = 0x950412de;
constexpr char kContextEnd = '\x04';

std::uint32_t word(std::string_view bytes, std::size_t at, bool swapped) {
    std::uint32_t w = 0;
    std::memcpy(&w, bytes.data() + at, 4);
    if (swapped) w = (w >> 24) | ((w >> 8) & 0xff00) | ((w << 8) & 0xff0000) | (w << 24);
    return w;
}

bool startsWithCode(std::string_view value, std::string_view code) {
    return value.size() >= 2 && value.substr(0, 2) == code && (value.size() == 2 || !std::isalpha(static_cast<unsigned char>(value[2])));
}

std::optional<Language> languageOf(std::string_view value) {
    if (startsWithCode(value, "ja")) return Language::Japanese;
    if (startsWithCode(value, "en")) return Language::English;
    return std::nullopt;
}

}  // namespace

std::optional<Catalogue> Catalogue::fromMo(std::string_view bytes, std::string* why) {
    auto fail = [&](const char* reason) -> std::optional<Catalogue> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (bytes.size() < 28) return fail("too short for a catalogue");
    std::uint32_t magic = 0;
    std::memcpy(&magic, bytes.data(), 4);
    const bool swapped = magic != kMoMagic;
    if (swapped && word(bytes, 0, true) != kMoMagic) return fail("not a .mo catalogue");
    if (word(bytes, 4, swapped) >> 16 > 1) return fail("a .mo revision this program does not read");
    const std::uint64_t n = word(bytes, 8, swapped), ids = word(bytes, 12, swapped), strs = word(bytes, 16, swapped);
    if (ids + n * 8 > bytes.size() || strs + n * 8 > bytes.size()) return fail("its tables run past its end");
    auto text = [&](std::uint64_t table, std::uint64_t i) -> std::optional<std::string_view> {
        const std::uint64_t length = word(bytes, table + i * 8, swapped), at = word(bytes, table + i * 8 + 4, swapped);
        if (at + length >= bytes.size()) return std::nullopt;  // the terminating NUL is part of the file
        const std::string_view s = bytes.substr(at, length);
        return s.substr(0, s.find('\0'));  // a plural's first form
    };
    Catalogue c;
    for (std::uint64_t i = 0; i < n; ++i) {
        const auto id = text(ids, i), str = text(strs, i);
        if (!id || !str) return fail("a text runs past its end");
        if (id->empty() || str->empty()) continue;  // the header, or an entry not translated yet
        c.entries_.emplace(std::string(*id), std::string(*str));
    }
    return c;
}

std::optional<std::string_view> Catalogue::find(std::string_view context, std::string_view id) const {
    std::string key;
    if (!context.empty()) {
        key.reserve(context.size() + 1 + id.size());
        key.append(context).push_back(kContextEnd);
    }
    key.append(id);
    const auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return std::string_view(it->second);
}

std::string catalogueFile(Language language) { return "orris-" + std::string(languageCode(language)) + ".mo"; }

std::string_view languageCode(Language language) { return language == Language::English ? "en" : "ja"; }

LanguageChoice chooseLanguage(Host& host) {
    LanguageChoice choice;
    // The program that started this one hands over its language; on the desktop it is also an ORRIS_LANG of
    // the environment, in the browser only handed over.
    std::string asked = host.handedOver(kLanguageSetting);
    if (asked.empty()) asked = host.setting(kLanguageSetting);
    if (!asked.empty()) {
        if (const auto l = languageOf(asked)) return {*l, "ORRIS_LANG", ""};
        choice.note = "orris: ORRIS_LANG=" + asked + " is no language of Orris (ja, en); the system's language is used";
    }
    // LANGUAGE lists languages in the order wanted: its first that we have wins.
    const std::string languages = host.setting("LANGUAGE");
    std::string_view list = languages;
    while (!list.empty()) {
        const std::string_view entry = list.substr(0, list.find(':'));
        if (const auto l = languageOf(entry)) {
            choice.language = *l;
            choice.from = "LANGUAGE";
            return choice;
        }
        list.remove_prefix(std::min(list.size(), entry.size() + 1));
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = host.setting(name);
        if (value.empty()) continue;
        choice.language = languageOf(value) == Language::English ? Language::English : Language::Japanese;
        choice.from = name;
        return choice;
    }
    return choice;
}

Language language() {
    const Runtime* r = activeRuntime();
    return r && r->catalogue ? Language::English : Language::Japanese;
}

std::string_view tr(std::string_view japanese) {
    const Runtime* r = activeRuntime();
    if (!r || !r->catalogue || japanese.empty()) return japanese;
    if (const auto found = r->catalogue->find(r->program_, japanese)) return *found;
    if (const auto found = r->catalogue->find("", japanese)) return *found;
    return japanese;
}

std::string withValues(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            const char next = pattern[i + 1];
            if (next == '%') {
                out.push_back('%');
                ++i;
                continue;
            }
            if (next >= '1' && next <= '9') {
                const std::size_t k = static_cast<std::size_t>(next - '1');
                if (k < values.size()) out.append(values.begin()[k]);
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace orris
