// The catalogue's plural forms against the C library's own ngettext, which reads the same compiled
// file: for the rule of each language's catalogue, and gettext's usual rules for the languages
// that have none yet, over the counts 0 to 1000.
#include <libintl.h>
#include <locale.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "support/run_program.h"
#include "support/scratch_folder.h"
#include "translations/catalogue.h"
#include "translations/plural_rule.h"

namespace {

// The rules gettext's documentation gives these languages.
std::map<std::string, std::string> UsualRules() {
    const std::string germanic = "nplurals=2; plural=(n != 1);";
    const std::string romance_one = "nplurals=2; plural=(n > 1);";
    const std::string single = "nplurals=1; plural=0;";
    return {
        {"de", germanic},
        {"es", germanic},
        {"it", germanic},
        {"tr", germanic},
        {"fr", romance_one},
        {"pt_BR", romance_one},
        {"pl",
         "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && "
         "(n%100<10 || n%100>=20) ? 1 : 2);"},
        {"ru",
         "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
         "(n%100<10 || n%100>=20) ? 1 : 2);"},
        {"ja", single},
        {"zh_CN", single},
        {"ko", single},
    };
}

// The Plural-Forms of a catalogue's header as the .po file writes it, which msgmerge wraps over
// several quoted lines when the rule is long.
std::optional<std::string> PluralFormsOf(const std::filesystem::path& catalogue) {
    std::ifstream in(catalogue);
    std::string line;
    const std::string field = "\"Plural-Forms:";
    while (std::getline(in, line)) {
        if (!line.starts_with(field)) {
            continue;
        }
        std::string value = line.substr(field.size(), line.size() - field.size() - 1);
        while (!value.ends_with("\\n") && std::getline(in, line) && line.starts_with('"')) {
            value += line.substr(1, line.size() - 2);
        }
        if (value.ends_with("\\n")) {
            value.resize(value.size() - 2);
        }
        return value;
    }
    return std::nullopt;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PluralForms, AgreeWithTheCLibrarysGettext) {
    std::map<std::string, std::string> rules = UsualRules();
    for (const auto& entry : std::filesystem::directory_iterator(SYSEDITOR_CATALOGUES)) {
        if (entry.path().extension() == ".po") {
            const std::optional<std::string> stated = PluralFormsOf(entry.path());
            ASSERT_TRUE(stated.has_value()) << entry.path() << " states no plural rule";
            rules[entry.path().stem().string()] = *stated;
        }
    }
    const test_support::ScratchFolder scratch;
    // The C library follows LANGUAGE in any locale but C and POSIX; C.UTF-8 is always there.
    ASSERT_EQ(setenv("LC_ALL", "C.UTF-8", 1), 0);
    ASSERT_NE(setlocale(LC_ALL, ""), nullptr);
    for (const auto& [language, plural_forms] : rules) {
        SCOPED_TRACE(language + ": " + plural_forms);
        const std::optional<translations::PluralRule> rule =
            translations::PluralRule::Parse(plural_forms);
        ASSERT_TRUE(rule.has_value());
        const std::filesystem::path folder =
            std::filesystem::path(scratch.path()) / language / "LC_MESSAGES";
        std::filesystem::create_directories(folder);
        // A domain of its own per language: the C library keeps what it looked up per domain.
        const std::string domain = "plurals_" + language;
        std::ofstream po(folder / (domain + ".po"));
        po << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
           << "\"Plural-Forms: " << plural_forms << "\\n\"\n\n"
           << "msgid \"one\"\nmsgid_plural \"other\"\n";
        for (std::uint64_t form = 0; form < rule->FormCount(); ++form) {
            po << "msgstr[" << form << "] \"form " << form << "\"\n";
        }
        po.close();
        const std::filesystem::path mo = folder / (domain + ".mo");
        ASSERT_EQ(test_support::RunWithEnvironment(
                      {SYSEDITOR_MSGFMT, "-o", mo.string(), (folder / (domain + ".po"))}, {}),
                  0);
        const std::optional<translations::Catalogue> catalogue =
            translations::Catalogue::FromMo(ReadAll(mo), language);
        ASSERT_TRUE(catalogue.has_value());

        ASSERT_EQ(setenv("LANGUAGE", language.c_str(), 1), 0);
        ASSERT_NE(bindtextdomain(domain.c_str(), scratch.path().c_str()), nullptr);
        // The C library translates: a rule's first form is never the English "one".
        bool translated = false;
        for (unsigned long count = 0; count <= 1000; ++count) {
            const std::string expected = dngettext(domain.c_str(), "one", "other", count);
            translated = translated || expected.starts_with("form ");
            ASSERT_EQ(catalogue->TranslatePlural("one", "other", count), expected) << "n=" << count;
        }
        EXPECT_TRUE(translated);
    }
}

}  // namespace
