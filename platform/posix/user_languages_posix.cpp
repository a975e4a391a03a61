/*
 * Reads the user's languages from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, passing an unset
 * variable as an empty view, and leaves choosing among them to LanguagesOfLocale.
 */
#include <cstdlib>

#include "platform/user_languages.h"

namespace platform {
namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

std::vector<std::string> UserLanguages() {
    return LanguagesOfLocale(Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"),
                             Variable("LANG"));
}

}  // namespace platform
