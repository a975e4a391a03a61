/*
 * Tests ChooseCatalogue, which picks from the available catalogue names the one for the first
 * wanted locale name that has a catalogue. It also tests BuiltInCatalogue, which does the same
 * over the compiled-in languages. The tables show how names are matched: encoding suffixes are
 * dropped and separators and case are evened out, so "pt-BR" and "pt_br" reach pt_BR and "KO_kr"
 * reaches ko. A territory falls back to the bare language only when that catalogue exists. An
 * English, C or POSIX name met before any match ends the search with no catalogue.
 */
#include "translations/language_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "translations/built_in_catalogues.h"

namespace {

using translations::ChooseCatalogue;

// Neither plain pt nor zh_TW is here, which is why pt_PT, pt and zh_TW choose nothing instead of a
// neighbouring variety.
const std::vector<std::string> kAvailable = {"de", "fr", "es",    "it", "pt_BR", "pl",
                                             "ru", "tr", "zh_CN", "ja", "ko",    "qps"};

TEST(LanguageChoice, TakesTheFirstWantedLanguageWithACatalogue) {
    struct Case {
        std::vector<std::string> wanted;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"de"}, "de"},
        {{"de_DE"}, "de"},
        {{"de_DE.UTF-8"}, "de"},
        {{"de_DE.UTF-8@euro"}, "de"},
        {{"de_AT.ISO-8859-1"}, "de"},
        {{"pt_BR.UTF-8"}, "pt_BR"},
        {{"pt-BR"}, "pt_BR"},
        {{"pt_br"}, "pt_BR"},
        // European Portuguese has no catalogue; Brazilian is not offered in its place.
        {{"pt_PT.UTF-8"}, std::nullopt},
        {{"pt"}, std::nullopt},
        {{"pt_PT", "es"}, "es"},
        {{"zh_CN.UTF-8"}, "zh_CN"},
        {{"zh-Hans-CN"}, "zh_CN"},
        {{"zh_TW.UTF-8"}, std::nullopt},
        {{"ru-RU"}, "ru"},
        {{"ja_JP.eucJP"}, "ja"},
        {{"KO_kr"}, "ko"},
        {{"qps"}, "qps"},
        {{"qps-ploc"}, "qps"},
        // In the order wanted, past those without a catalogue.
        {{"sv", "nl_NL", "fr_CA", "de"}, "fr"},
        {{"", "it_IT.UTF-8"}, "it"},
        // English before any other ends the search.
        {{"en_US.UTF-8", "de"}, std::nullopt},
        {{"en", "de"}, std::nullopt},
        {{"en-GB", "de"}, std::nullopt},
        {{"sv", "en", "de"}, std::nullopt},
        {{"C", "de"}, std::nullopt},
        {{"C.UTF-8", "de"}, std::nullopt},
        {{"POSIX", "de"}, std::nullopt},
        {{"de", "en"}, "de"},
        // Nothing that reads as a language.
        {{"../../etc/passwd", "/tmp/x"}, std::nullopt},
        {{".UTF-8", "@euro", "_DE"}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The wanted names joined with spaces serve only the failure message.
        std::string wanted;
        for (const std::string& language : c.wanted) {
            wanted += language + " ";
        }
        EXPECT_EQ(ChooseCatalogue(c.wanted, kAvailable), c.expected) << wanted;
    }
}

// A modifier in the locale is tried before the plain language, so sr@latin beats sr. Without a
// modifier, sr is taken. The third case shows sr_RS, which keeps the territory, preferred to
// sr@latin.
TEST(LanguageChoice, TriesTheModifierFirst) {
    EXPECT_EQ(ChooseCatalogue({"sr_RS.UTF-8@latin"}, {"sr", "sr@latin"}), "sr@latin");
    EXPECT_EQ(ChooseCatalogue({"sr_RS.UTF-8"}, {"sr", "sr@latin"}), "sr");
    EXPECT_EQ(ChooseCatalogue({"sr_RS@latin"}, {"sr_RS", "sr@latin"}), "sr_RS");
}

// Each compiled-in language is chosen by its bare name and by its name with an encoding. An
// English locale listed first gives the catalogue whose Language is empty.
TEST(BuiltInCatalogue, EachCompiledInLanguageIsChosenByItsLocale) {
    for (const std::string& language : translations::BuiltInLanguages()) {
        EXPECT_EQ(translations::BuiltInCatalogue({language}).Language(), language);
        EXPECT_EQ(translations::BuiltInCatalogue({language + ".UTF-8"}).Language(), language);
        EXPECT_EQ(translations::BuiltInCatalogue({"en_US.UTF-8", language}).Language(), "");
    }
}

// No wanted language, the C locale or an unknown name all give English, whose Translate returns
// the text unchanged.
TEST(BuiltInCatalogue, EnglishWhereNoneIsWanted) {
    EXPECT_EQ(translations::BuiltInCatalogue({}).Language(), "");
    EXPECT_EQ(translations::BuiltInCatalogue({"C"}).Language(), "");
    EXPECT_EQ(translations::BuiltInCatalogue({"xx_YY"}).Translate("File saved."), "File saved.");
}

}  // namespace
