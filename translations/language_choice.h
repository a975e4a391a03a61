#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace translations {

// The catalogue names to try for one language as the user names it, most exact first:
// "de_DE.UTF-8@euro" gives "de_DE@euro", "de_DE", "de@euro", "de"; Windows' "pt-BR" gives "pt_BR",
// "pt". None for a name that holds no language.
std::vector<std::string> CatalogueNames(std::string_view wanted);

// Whether the user asks for the English texts by this name: any English ("en", "en_GB.UTF-8")
// and the C and POSIX locales.
bool NamesEnglish(std::string_view wanted);

// The first of `available` that `wanted` (most wanted first) names; nothing, meaning English,
// where none does or an English one comes before.
std::optional<std::string> ChooseCatalogue(const std::vector<std::string>& wanted,
                                           const std::vector<std::string>& available);

}  // namespace translations
