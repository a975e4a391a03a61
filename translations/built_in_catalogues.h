#pragma once

#include <string>
#include <vector>

#include "translations/catalogue.h"

namespace translations {

// The catalogue compiled into the program for the first of `languages` (most wanted first, each
// as the locale names it: "de_DE", "pt_BR", "ja") that has one; English when none has.
Catalogue BuiltInCatalogue(const std::vector<std::string>& languages);

// The languages of the catalogues compiled in, as they are named there ("de", "pt_BR").
std::vector<std::string> BuiltInLanguages();

}  // namespace translations
