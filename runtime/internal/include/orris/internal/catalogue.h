#pragma once
// A catalogue of translations read from a GNU gettext .mo file, and the choice of a run's language.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "orris/host.h"
#include "orris/language.h"

namespace orris {

class Catalogue {
public:
    // The entries of a .mo file (either byte order). Nothing, with `why` said, when the bytes are not one.
    static std::optional<Catalogue> fromMo(std::string_view bytes, std::string* why = nullptr);

    // The translation of `id` under `context` ("" for none); nothing when there is none or it is empty.
    std::optional<std::string_view> find(std::string_view context, std::string_view id) const;
    std::size_t size() const { return entries_.size(); }

private:
    std::map<std::string, std::string, std::less<>> entries_;  // "context\x04id" or "id" → translation
};

// The file a language's catalogue is kept in, among the package's data files ("orris-en.mo").
std::string catalogueFile(Language language);
// Its short name: "ja", "en".
std::string_view languageCode(Language language);

struct LanguageChoice {
    Language language = Language::Japanese;
    std::string from;  // the setting that chose it ("" for the default)
    std::string note;  // what to say on stderr: an ORRIS_LANG that names no language of ours
};
// The run's language from the host's settings: ORRIS_LANG (handed over by the program that started this one,
// or set) when it names one of ours ("ja…", "en…"), else the
// first of LANGUAGE (a colon-separated list: its first entry we have), LC_ALL, LC_MESSAGES and LANG that is set:
// "en…" gives English, anything else Japanese.
LanguageChoice chooseLanguage(Host& host);

}  // namespace orris
