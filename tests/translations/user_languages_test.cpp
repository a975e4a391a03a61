#include "platform/user_languages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(UserLanguages, FollowGettextsRuleOfTheLocale) {
    struct Case {
        const char* language;
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"", "", "", "", {}},
        {"de", "", "", "", {}},
        {"", "", "", "de_DE.UTF-8", {"de_DE.UTF-8"}},
        {"", "", "fr_FR.UTF-8", "de_DE.UTF-8", {"fr_FR.UTF-8"}},
        {"", "ru_RU.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", {"ru_RU.UTF-8"}},
        // The C locale's names make every text English, whatever LANGUAGE asks.
        {"de", "C", "", "de_DE.UTF-8", {}},
        {"de", "POSIX", "", "", {}},
        {"de", "", "C", "", {}},
        {"de", "", "", "C", {}},
        {"de:fr", "", "", "POSIX", {}},
        // C.UTF-8 is a locale of its own, under which the C library's gettext follows LANGUAGE.
        {"", "", "", "C.UTF-8", {"C.UTF-8"}},
        {"qps", "", "", "C.UTF-8", {"qps", "C.UTF-8"}},
        {"qps", "C.UTF-8", "", "", {"qps", "C.UTF-8"}},
        // LANGUAGE's languages first, in their order, then the locale's.
        {"qps", "", "", "en_US.UTF-8", {"qps", "en_US.UTF-8"}},
        {"pt_BR:pt:en", "", "", "pt_PT.UTF-8", {"pt_BR", "pt", "en", "pt_PT.UTF-8"}},
        {"en:de", "", "", "de_DE.UTF-8", {"en", "de", "de_DE.UTF-8"}},
        {":ja::ko:", "", "", "ja_JP.UTF-8", {"ja", "ko", "ja_JP.UTF-8"}},
        {"", "", "", "C.UTF-8", {"C.UTF-8"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::LanguagesOfLocale(c.language, c.lc_all, c.lc_messages, c.lang),
                  c.expected)
            << "LANGUAGE=" << c.language << " LC_ALL=" << c.lc_all
            << " LC_MESSAGES=" << c.lc_messages << " LANG=" << c.lang;
    }
}

}  // namespace
