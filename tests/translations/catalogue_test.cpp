/*
 * Tests translations::Catalogue against .mo files built in memory by MoBytes. It covers lookups
 * with and without a context, plural forms chosen by the header's rule, the fallbacks to English,
 * copying, reading static bytes in place, and refusing or surviving damaged files. Most tests
 * share the Polish-like catalogue made from Messages(). The plural-rule tests build their own
 * bytes, and the damage tests alter words of the shared bytes at known offsets.
 */
#include "translations/catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mo_test_bytes.h"

namespace {

using translations::Catalogue;
using translations_test::ByteOrder;
using translations_test::Header;
using translations_test::MoBytes;

// A Polish-like catalogue: three forms, a context, an empty translation, a plural whose second
// form is empty.
const std::string kPolishLike =
    "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && "
    "(n%100<10 || n%100>=20) ? 1 : 2);";
// Keys follow gettext's .mo layout: a context is joined to its message by \x04, and plural forms
// are separated by \0. That is why those entries are std::string literals with s, which keep the
// embedded \0. The entry with the empty key is the header, which carries the plural rule.
std::vector<translations_test::MoMessage> Messages() {
    using namespace std::string_literals;
    return {
        {"", Header(kPolishLike)},
        {"File saved.", "Plik zapisany."},
        {"button\x04&Yes", "&Tak"},
        {"&Yes", "T&ak bez kontekstu"},
        {"Not translated yet.", ""},
        {"one line\0%s lines"s, "jedna linia\0%s linie\0%s linii"s},
        {"one file\0%s files"s, "jeden plik\0\0%s plików"s},
        {"one key\0%s keys"s, "jeden klucz"},
    };
}

// A catalogue that cannot be read fails the test here and is replaced by the English one, so the
// test goes on to report its lookups instead of stopping.
Catalogue Polish(ByteOrder order = ByteOrder::kLittle) {
    const std::optional<Catalogue> catalogue = Catalogue::FromMo(MoBytes(Messages(), order), "pl");
    EXPECT_TRUE(catalogue.has_value());
    return catalogue.value_or(Catalogue());
}

// The same messages, with their words written in either byte order, must read the same way.
TEST(Catalogue, LooksUpInEitherByteOrder) {
    for (const ByteOrder order : {ByteOrder::kLittle, ByteOrder::kBig}) {
        const Catalogue catalogue = Polish(order);
        EXPECT_EQ(catalogue.Language(), "pl");
        EXPECT_EQ(catalogue.Translate("File saved."), "Plik zapisany.");
        EXPECT_EQ(catalogue.TranslateIn("button", "&Yes"), "&Tak");
    }
}

TEST(Catalogue, GivesTheEnglishWhereItHasNoTranslation) {
    struct Case {
        const char* english;
        const char* context;  // none for Translate
        const char* expected;
    };
    // &Yes has a translation only without a context, so any context keeps it English. A context
    // likewise hides a translation that was made without one.
    const Case cases[] = {
        {"Not in the catalogue.", nullptr, "Not in the catalogue."},
        {"Not translated yet.", nullptr, "Not translated yet."},
        {"&Yes", nullptr, "T&ak bez kontekstu"},
        {"&Yes", "other context", "&Yes"},
        {"File saved.", "button", "File saved."},
        // The header's key is never a message.
        {"", nullptr, ""},
        // A prefix or an extension of a key is another key.
        {"File saved", nullptr, "File saved"},
        {"File saved. ", nullptr, "File saved. "},
    };
    const Catalogue catalogue = Polish();
    for (const Case& c : cases) {
        const std::string_view got = c.context == nullptr
                                         ? catalogue.Translate(c.english)
                                         : catalogue.TranslateIn(c.context, c.english);
        EXPECT_EQ(got, c.expected) << c.english;
    }
}

TEST(Catalogue, ChoosesThePluralFormByTheHeadersRule) {
    struct Case {
        const char* one;
        const char* other;
        std::uint64_t count;
        const char* expected;
    };
    // Under the header's rule, 22 gives 22%10=2 and 22%100=22, so it takes form 1. 12 and 112 fall
    // in the teens by n%100 and take form 2. A count past 32 bits, 10^12, is still read whole and
    // gives form 2.
    const Case cases[] = {
        {"one line", "%s lines", 1, "jedna linia"},
        {"one line", "%s lines", 2, "%s linie"},
        {"one line", "%s lines", 4, "%s linie"},
        {"one line", "%s lines", 5, "%s linii"},
        {"one line", "%s lines", 0, "%s linii"},
        {"one line", "%s lines", 12, "%s linii"},
        {"one line", "%s lines", 22, "%s linie"},
        {"one line", "%s lines", 112, "%s linii"},
        {"one line", "%s lines", 1000000000000, "%s linii"},
        // An empty form is the English one.
        {"one file", "%s files", 3, "%s files"},
        {"one file", "%s files", 1, "jeden plik"},
        {"one file", "%s files", 5, "%s plików"},
        // A form the translation lacks is the English one.
        {"one key", "%s keys", 1, "jeden klucz"},
        {"one key", "%s keys", 7, "%s keys"},
        // So is the whole plural where it is missing, by English's rule.
        {"one word", "%s words", 1, "one word"},
        {"one word", "%s words", 0, "%s words"},
        {"one word", "%s words", 2, "%s words"},
    };
    const Catalogue catalogue = Polish();
    for (const Case& c : cases) {
        EXPECT_EQ(catalogue.TranslatePlural(c.one, c.other, c.count), c.expected)
            << c.one << " " << c.count;
    }
    // The singular lookup of a plural message is its first form.
    EXPECT_EQ(catalogue.Translate("one line"), "jedna linia");
}

TEST(Catalogue, FallsBackToEnglishWhereTheRuleCannotSay) {
    using namespace std::string_literals;
    struct Case {
        std::string plural_forms;
        std::uint64_t count;
        const char* expected;
    };
    // A bad index or a division by zero sends only that count to the English. A rule that cannot
    // be parsed, or no rule at all, chooses among the translated forms by English's n != 1.
    const Case cases[] = {
        // An index past the stated number of forms.
        {"nplurals=2; plural=n==0 ? 5 : n!=1;", 0, "%s apples"},
        {"nplurals=2; plural=n==0 ? 5 : n!=1;", 1, "jabłko"},
        // A division by zero.
        {"nplurals=2; plural=n/(n-3) ? 1 : 0;", 3, "%s apples"},
        {"nplurals=2; plural=n/(n-3) ? 1 : 0;", 2, "jabłko"},
        // A rule that does not read counts as English does.
        {"nplurals=2; plural=n !!= 1;", 1, "jabłko"},
        {"nplurals=2; plural=n !!= 1;", 2, "%s jabłek"},
        {"no rule at all", 2, "%s jabłek"},
    };
    for (const Case& c : cases) {
        // Each case's catalogue holds only the header and one plural message.
        const std::optional<Catalogue> catalogue =
            Catalogue::FromMo(MoBytes({{"", Header(c.plural_forms)},
                                       {"one apple\0%s apples"s, "jabłko\0%s jabłek"s}}),
                              "pl");
        ASSERT_TRUE(catalogue.has_value()) << c.plural_forms;
        EXPECT_EQ(catalogue->TranslatePlural("one apple", "%s apples", c.count), c.expected)
            << c.plural_forms << " " << c.count;
    }
}

// The catalogue must keep its own texts: the bytes it was read from are overwritten and dropped,
// and the original is destroyed, all before any copy is looked up in.
TEST(Catalogue, CopiesAndMovesKeepTheirTexts) {
    std::optional<Catalogue> original;
    {
        std::string bytes = MoBytes(Messages());
        original = Catalogue::FromMo(bytes, "pl");
        bytes.assign(bytes.size(), 'x');
    }
    ASSERT_TRUE(original.has_value());
    const Catalogue copy = *original;
    const Catalogue moved = std::move(*original);
    original.reset();
    // Fifty copies are made and then cleared after `assigned` takes the last one, so `assigned`
    // must not depend on any of them.
    std::vector<Catalogue> many(50, copy);
    Catalogue assigned;
    assigned = many.back();
    many.clear();
    for (const Catalogue* catalogue :
         std::initializer_list<const Catalogue*>{&copy, &moved, &assigned}) {
        EXPECT_EQ(catalogue->Translate("File saved."), "Plik zapisany.");
        EXPECT_EQ(catalogue->TranslatePlural("one line", "%s lines", 5), "%s linii");
        EXPECT_EQ(catalogue->Language(), "pl");
    }
}

// FromStaticMo may point into bytes that live for the whole program. The translation is checked to
// lie inside those bytes rather than in a copy.
TEST(Catalogue, ReadsStaticBytesInPlace) {
    static const std::string bytes = MoBytes(Messages());
    const std::optional<Catalogue> catalogue = Catalogue::FromStaticMo(bytes, "pl");
    ASSERT_TRUE(catalogue.has_value());
    const std::string_view translated = catalogue->Translate("File saved.");
    EXPECT_EQ(translated, "Plik zapisany.");
    EXPECT_GE(translated.data(), bytes.data());
    EXPECT_LT(translated.data(), bytes.data() + bytes.size());
}

// A default-made Catalogue has no language and follows English's rule: a count of 1 gives the
// singular and 0 gives the plural.
TEST(Catalogue, EnglishByDefault) {
    const Catalogue english;
    EXPECT_EQ(english.Language(), "");
    EXPECT_EQ(english.Translate("File saved."), "File saved.");
    EXPECT_EQ(english.TranslateIn("button", "&Yes"), "&Yes");
    EXPECT_EQ(english.TranslatePlural("one line", "%s lines", 1), "one line");
    EXPECT_EQ(english.TranslatePlural("one line", "%s lines", 0), "%s lines");
}

// Overwrites the four bytes at `at` with `word`, written little-endian.
void SetWord(std::string& bytes, std::size_t at, std::uint32_t word) {
    std::string little;
    translations_test::PutWord(little, word, ByteOrder::kLittle);
    bytes.replace(at, 4, little);
}

// Each case changes one word of a valid file, either so that a count, table or string reaches
// beyond the file or so that the header is no longer accepted. Every such file must be refused.
TEST(Catalogue, RefusesBytesThatAreNoCatalogue) {
    const std::string valid = MoBytes(Messages());
    // Offsets into the file: the count, the tables and the first entries of each.
    constexpr std::size_t kCount = 8;
    constexpr std::size_t kOriginals = 12;
    constexpr std::size_t kTranslations = 16;
    constexpr std::size_t kFirstOriginal = 28;
    // Each table entry holds a length and an offset of four bytes each. The translations' table
    // therefore follows the originals' table, which takes eight bytes per message.
    const std::size_t first_translation = 28 + 8 * Messages().size();
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t word;
    };
    const Case cases[] = {
        {"another magic number", 0, 0x950412df},
        {"a later major revision", 4, 0x00020000},
        {"more messages than the file holds", kCount, 0xffffffff},
        {"one message too many", kCount, static_cast<std::uint32_t>(Messages().size() + 1000)},
        {"the originals past the end", kOriginals, 0xfffffff0},
        {"the translations past the end", kTranslations, 0x7ffffff8},
        {"an original's length past the end", kFirstOriginal, 0xffffffff},
        {"an original's offset past the end", kFirstOriginal + 4, 0xfffffffc},
        {"a translation's length past the end", first_translation, 0x10000},
        {"a translation's offset past the end", first_translation + 4,
         static_cast<std::uint32_t>(valid.size())},
    };
    for (const Case& c : cases) {
        std::string bytes = valid;
        SetWord(bytes, c.at, c.word);
        EXPECT_FALSE(Catalogue::FromMo(bytes, "pl").has_value()) << c.name;
    }
    // Bytes too short for a header, and text that is no catalogue, are refused as well.
    EXPECT_FALSE(Catalogue::FromMo("", "pl").has_value());
    EXPECT_FALSE(Catalogue::FromMo("Hello, not a catalogue at all, really", "pl").has_value());
}

// Cutting the file anywhere before its final byte must make it unreadable.
TEST(Catalogue, RefusesEveryTruncation) {
    const std::string valid = MoBytes(Messages());
    // The last string's '\0' is not needed to read it.
    for (std::size_t size = 0; size + 1 < valid.size(); ++size) {
        EXPECT_FALSE(Catalogue::FromMo(valid.substr(0, size), "pl").has_value()) << size;
    }
    EXPECT_TRUE(Catalogue::FromMo(valid, "pl").has_value());
}

TEST(Catalogue, SurvivesEveryByteChanged) {
    // Whatever a damaged byte makes of the file, reading it and looking up in it stays inside.
    const std::string valid = MoBytes(Messages());
    for (std::size_t at = 0; at < valid.size(); ++at) {
        // Zero, one, 0x7f and 0xff drive a damaged length, offset or count towards both small and
        // large values.
        for (const char value : {'\0', '\x01', '\x7f', '\xff'}) {
            std::string bytes = valid;
            bytes[at] = value;
            const std::optional<Catalogue> catalogue = Catalogue::FromMo(bytes, "pl");
            // The lookups are made only for the reading they do. Their results are not checked;
            // what matters is that reading and looking up stay within the bytes.
            if (catalogue) {
                (void)catalogue->Translate("File saved.");
                (void)catalogue->TranslateIn("button", "&Yes");
                (void)catalogue->TranslatePlural("one line", "%s lines", 3);
            }
        }
    }
}

}  // namespace
