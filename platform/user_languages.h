#pragma once

#include <string>
#include <vector>

namespace platform {

// The languages the user reads, most wanted first, as locale names ("pt_BR", "de"): on POSIX from
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG as gettext reads them, none under the C and POSIX locales;
// on Windows the user's interface languages. Empty means English.
std::vector<std::string> UserLanguages();

}  // namespace platform
