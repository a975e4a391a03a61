// The editor's refusal of a line in a language whose translator put its parts in another order and
// whose plural has three forms, as Polish has: the catalogue, written here, decides the order, and
// one character or a list of them, not the plural form of their count, the wording.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/storable.h"
#include "editor/editor_commands.h"
#include "editor/messages.h"
#include "platform/code_page.h"
#include "translations/catalogue.h"
#include "translations/mo_test_bytes.h"

namespace {

// One form for 1, one for 2 to 4 but not 12 to 14 (22 to 24 again...), one for the rest.
const std::string kPolishLikePlural =
    "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";

translations::Catalogue PolishLike() {
    const std::string mo = translations_test::MoBytes({
        {"", translations_test::Header(kPolishLikePlural)},
        {"Line %s would not come back from the file as it is shown, so nothing was saved:\r\n%s",
         "%2$s\r\n(wiersz %1$s)"},
        {"%s has no %s, which would be stored as another character", "%2$s: brak w %1$s (jeden)"},
        {"%s has no %s, which would be stored as other characters", "%2$s: brak w %1$s (kilka)"},
        {"list\x04%s, %s", "%s; %s"},
        {"list\x04%s or %s", "%s lub %s"},
        {"reasons\x04%s.", "%s!"},
    });
    std::optional<translations::Catalogue> catalogue = translations::Catalogue::FromMo(mo, "pl");
    return catalogue ? *catalogue : translations::Catalogue();
}

// The line "а", "аб", ... of `count` Cyrillic letters, none of which Windows-1252 has.
config::UnstorableLine LineOfCyrillicLetters(std::size_t count) {
    std::u16string line;
    for (std::size_t i = 0; i < count; ++i) {
        line += static_cast<char16_t>(u'\u0430' + i);
    }
    const std::optional<config::UnstorableLine> unstorable =
        config::FirstUnstorableLine({u"a", u"b", u"c", line}, platform::CodePage::Windows1252());
    EXPECT_TRUE(unstorable) << count;
    return unstorable.value_or(config::UnstorableLine{});
}

TEST(TranslatedTexts, TheTranslationOrdersTheRefusalsParts) {
    const translations::Catalogue catalogue = PolishLike();
    ASSERT_EQ(catalogue.Language(), "pl") << "the catalogue was not read";
    EXPECT_EQ(editor::messages::UnstorableLineText(catalogue, LineOfCyrillicLetters(1),
                                                   platform::CodePage::Windows1252()),
              "а (U+0430): brak w Windows-1252 (jeden)!\r\n(wiersz 4)");
    EXPECT_EQ(editor::messages::UnstorableLineText(catalogue, LineOfCyrillicLetters(3),
                                                   platform::CodePage::Windows1252()),
              "а (U+0430); б (U+0431) lub в (U+0432): brak w Windows-1252 (kilka)!\r\n(wiersz 4)");
}

// A list is worded as several however many it holds: 21 and 22 too, which the plural forms of
// Polish and Russian would give the forms of 1 and of 2.
TEST(TranslatedTexts, OneCharacterOrAListChoosesTheWording) {
    const translations::Catalogue catalogue = PolishLike();
    ASSERT_EQ(catalogue.Language(), "pl") << "the catalogue was not read";
    const struct {
        std::size_t count;
        std::string_view wording;
    } cases[] = {{1, "(jeden)"},  {2, "(kilka)"},  {5, "(kilka)"}, {12, "(kilka)"},
                 {21, "(kilka)"}, {22, "(kilka)"}, {25, "(kilka)"}};
    for (const auto& c : cases) {
        const std::string text = editor::messages::UnstorableLineText(
            catalogue, LineOfCyrillicLetters(c.count), platform::CodePage::Windows1252());
        EXPECT_NE(text.find(std::string(c.wording) + "!\r\n(wiersz 4)"), std::string::npos)
            << c.count << ": " << text;
    }
}

// A language that ends its sentences with the ideographic full stop, as Japanese does.
TEST(TranslatedTexts, TheErrorDisplayEndsAMessageInTheCataloguesWay) {
    const std::optional<translations::Catalogue> catalogue = translations::Catalogue::FromMo(
        translations_test::MoBytes({{"", translations_test::Header("nplurals=1; plural=0;")},
                                    {"error display\x04%s.", "%s\xE3\x80\x82"}}),
        "ja");
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(editor::ErrorDisplayText(*catalogue, "\xE6\x8B\x92\xE5\x90\xA6"),
              "\xE6\x8B\x92\xE5\x90\xA6\xE3\x80\x82");
    EXPECT_EQ(editor::ErrorDisplayText(*catalogue, "Out of memory."), "Out of memory.");
}

}  // namespace
