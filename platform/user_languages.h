#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The languages the user reads, most wanted first, as locale names ("pt_BR", "de_DE.UTF-8"): on
// POSIX from LANGUAGE, LC_ALL, LC_MESSAGES and LANG as gettext reads them, none under the C and
// POSIX locales; on Windows LANGUAGE, as gettext's programs read it there too, then the user's
// interface languages. Empty means English. They only choose among the catalogues compiled in.
std::vector<std::string> UserLanguages();

// gettext's rule on POSIX, from the variables' values (empty for one that is not set): the
// locale of messages is the first set of LC_ALL, LC_MESSAGES and LANG; under none, C or POSIX
// the texts are English whatever LANGUAGE says; otherwise LANGUAGE's colon-separated languages
// come first, then the locale's.
std::vector<std::string> LanguagesOfLocale(std::string_view language, std::string_view lc_all,
                                           std::string_view lc_messages, std::string_view lang);

// The languages of a colon-separated list such as LANGUAGE's ("pt_BR:pt:en"), in its order, the
// empty ones left out.
std::vector<std::string> LanguageList(std::string_view colon_separated);

}  // namespace platform
