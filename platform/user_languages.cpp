#include "platform/user_languages.h"

#include <algorithm>

namespace platform {

std::vector<std::string> LanguagesOfLocale(std::string_view language, std::string_view lc_all,
                                           std::string_view lc_messages, std::string_view lang) {
    std::string_view locale = lc_all;
    if (locale.empty()) {
        locale = lc_messages;
    }
    if (locale.empty()) {
        locale = lang;
    }
    // Only these two are the C locale's names for gettext: C.UTF-8 is a locale of its own, under
    // which the C library's gettext follows LANGUAGE.
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return {};
    }
    std::vector<std::string> languages = LanguageList(language);
    languages.emplace_back(locale);
    return languages;
}

std::vector<std::string> LanguageList(std::string_view colon_separated) {
    std::vector<std::string> languages;
    std::size_t begin = 0;
    while (begin < colon_separated.size()) {
        const std::size_t end = std::min(colon_separated.find(':', begin), colon_separated.size());
        if (end > begin) {
            languages.emplace_back(colon_separated.substr(begin, end - begin));
        }
        begin = end + 1;
    }
    return languages;
}

}  // namespace platform
