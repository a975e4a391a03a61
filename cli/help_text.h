#pragma once

#include <string>

#include "translations/catalogue.h"

namespace cli {

// What syscfg --help prints, each line ending in "\n": its prose in the language of `catalogue`,
// the commands, options, operands and file names as they are typed.
std::string HelpText(const translations::Catalogue& catalogue);

}  // namespace cli
