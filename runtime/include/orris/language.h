#pragma once
// The language a program speaks. Japanese is the source of every text; another language is a catalogue of
// translations keyed by the Japanese (GNU gettext's .mo form, built from po/<language>.po). print, the window
// caption and message boxes look every text up, so a lesson prints its Japanese and the learner reads it in the
// run's language.
//
// The run's language is chosen once, at start (see chooseLanguage in the runtime's internal headers):
// ORRIS_LANG ("ja" or "en") when set, else the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set (an
// "en…" value gives English, anything else Japanese).
#include <initializer_list>
#include <string>
#include <string_view>

namespace orris {

enum class Language { Japanese, English };

// The language of this run.
Language language();

// `japanese` in the run's language: its entry in the catalogue under this program's name, else its entry for
// every program, else `japanese` itself (so in Japanese, always `japanese` itself). The result stays valid as
// long as `japanese` does.
std::string_view tr(std::string_view japanese);

// `pattern` with %1 … %9 replaced by `values` in order (%% is a percent sign): for texts with numbers in them,
// whose words stand in a different order in each language. Look the pattern up first: withValues(tr("…%1…"), …).
std::string withValues(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace orris
