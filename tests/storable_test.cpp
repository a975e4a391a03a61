// The rule by which every save refuses text: which line would not come back, and which of its
// characters are why.
#include "config/storable.h"
#include "support/english.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using config::FirstUnstorableLine;
using config::FirstUnstorableLineWithTwinsReplaced;
using config::LineList;
using config::StorageFault;
using config::TwinReplacement;
using config::UnstorableLine;

platform::CodePage Page(unsigned number) { return *platform::CodePageOfNumber(number); }

std::u16string Utf16(char32_t character) {
    if (character < 0x10000) {
        return std::u16string(1, static_cast<char16_t>(character));
    }
    const char32_t above = character - 0x10000;
    return {static_cast<char16_t>(0xD800 + (above >> 10)),
            static_cast<char16_t>(0xDC00 + (above & 0x3FF))};
}

bool StoresAsItself(platform::CodePage code_page, const std::u16string& character) {
    platform::Bytes code;
    platform::AppendUnicodeAsCodePage(code_page, character, code);
    platform::Utf16Buffer back;
    platform::AppendCodePageAsUnicode(code_page, code, back);
    return std::u16string(back.begin(), back.end()) == character;
}

TEST(Storable, NamesTheFirstLineThatWouldNotComeBackAndEachCharacterWhy) {
    const std::u16string nul(1, u'\0');
    const std::u16string lone_surrogate(1, char16_t{0xD800});
    const struct {
        const char* name;
        unsigned code_page;
        LineList lines;
        std::optional<UnstorableLine> expected;
    } cases[] = {
        {"nothing to refuse", 1251, {u"a", u"b", u"c", u"x=\u041C\u0438\u0440", u""}, {}},
        {"the header is stored plain", 1251, {u"\u0442", u"\u0445", u"\u0442\u0445"}, {}},
        {"from the fourth line on",
         1251,
         {u"a", u"b", u"c", u"x=\u0442\u0442\u0445\u0442"},
         UnstorableLine{4,
                        {{u"\u0442", StorageFault::BecomesLineBreak},
                         {u"\u0445", StorageFault::BecomesLineBreak}}}},
        {"only the first such line",
         1252,
         {u"a", u"b", u"c", u"d", u"\u00F2", u"\u00F5"},
         UnstorableLine{5, {{u"\u00F2", StorageFault::BecomesLineBreak}}}},
        // Read back, the line break's byte is taken with the first byte as another character.
        {"a second byte of Shift JIS",
         932,
         {u"a", u"b", u"c", u"\u5149\u65E5"},
         UnstorableLine{4, {{u"\u5149", StorageFault::BecomesOtherCharacter}}}},
        {"a first byte of GBK, then a second",
         936,
         {u"a", u"b", u"c", u"\u9889\u8180"},
         UnstorableLine{4,
                        {{u"\u9889", StorageFault::BecomesLineBreak},
                         {u"\u8180", StorageFault::BecomesOtherCharacter}}}},
        {"what the code page lacks, a surrogate pair as one character",
         1252,
         {u"\u6F22\U0001F600" + lone_surrogate + u"\u00F5"},
         UnstorableLine{1,
                        {{u"\u6F22", StorageFault::NotInCodePage},
                         {u"\U0001F600", StorageFault::NotInCodePage},
                         {lone_surrogate, StorageFault::NotInCodePage}}}},
        {"a line break and a NUL",
         1252,
         {u"a", u"b\nc" + nul},
         UnstorableLine{2, {{u"\n", StorageFault::LineBreak}, {nul, StorageFault::Nul}}}},
        // Three carriage returns in the first line begin the complemented region inside it.
        {"the region begun inside a line",
         1252,
         {u"\u00F2\r\r\r\u00F2\u00F5"},
         UnstorableLine{1,
                        {{u"\r", StorageFault::LineBreak},
                         {u"\u00F2", StorageFault::BecomesLineBreak},
                         {u"\u00F5", StorageFault::BecomesLineBreak}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstUnstorableLine(c.lines, Page(c.code_page)), c.expected) << c.name;
    }
}

// Every twin of the double-byte code pages, through the code page's own conversion (the system's
// on Windows): the character is not stored as itself, its twin is, and a save stores the twin only
// when told to, anywhere in a line, the header included.
TEST(Twins, EveryTwinIsRefusedAloneAndStoredWhenReplaced) {
    for (const unsigned number : {932u, 936u, 949u, 950u}) {
        const platform::CodePage code_page = Page(number);
        for (const platform::CodePageTwin& pair : platform::CodePageTwins(code_page)) {
            const std::u16string character = Utf16(pair.character);
            const std::u16string twin = Utf16(pair.twin);
            const std::string name = std::to_string(number) + " U+" +
                                     std::to_string(static_cast<unsigned>(pair.character));
            ASSERT_FALSE(StoresAsItself(code_page, character)) << name;
            ASSERT_TRUE(StoresAsItself(code_page, twin)) << name;
            EXPECT_EQ(platform::TwinOf(code_page, pair.character), pair.twin) << name;

            const LineList lines{u"h" + character, u"b", u"c",
                                 u"k=" + character + u"x" + character};
            const std::optional<UnstorableLine> refused = FirstUnstorableLine(lines, code_page);
            ASSERT_TRUE(refused) << name;
            EXPECT_EQ(refused->number, 1u) << name;
            EXPECT_EQ(refused->characters, (std::vector<config::UnstorableCharacter>{
                                               {character, StorageFault::StoredAsTwin, twin}}))
                << name;
            EXPECT_EQ(config::TwinReplacements(lines, code_page),
                      (std::vector<TwinReplacement>{{character, twin}}))
                << name;
            const LineList replaced{u"h" + twin, u"b", u"c", u"k=" + twin + u"x" + twin};
            EXPECT_EQ(config::WithTwinsReplaced(lines, code_page), replaced) << name;
            // The twin's own code may still be one the stored form cannot carry from the fourth
            // line on: then the character is refused as its twin would be.
            const std::optional<UnstorableLine> twin_refused =
                FirstUnstorableLine(replaced, code_page);
            const std::optional<UnstorableLine> refused_replaced =
                FirstUnstorableLineWithTwinsReplaced(lines, code_page);
            ASSERT_EQ(refused_replaced.has_value(), twin_refused.has_value()) << name;
            if (twin_refused) {
                EXPECT_EQ(refused_replaced->number, twin_refused->number) << name;
                EXPECT_EQ(refused_replaced->characters.at(0).character, character) << name;
                EXPECT_EQ(refused_replaced->characters.at(0).fault,
                          twin_refused->characters.at(0).fault)
                    << name;
            }
        }
    }
}

// The twins that players meet, among them those of the wave dash and the Japanese yen sign, and
// no twin where Windows only has a best fit or the code page has no standard of its own behind it.
TEST(Twins, AreThoseOfTheNationalStandardsOnly) {
    const struct {
        unsigned code_page;
        char32_t character;
        std::optional<char32_t> twin;
    } cases[] = {
        {932, U'\u301C', U'\uFF5E'}, {932, U'\u2016', U'\u2225'}, {932, U'\u2212', U'\uFF0D'},
        {932, U'\u00A2', U'\uFFE0'}, {932, U'\u00A3', U'\uFFE1'}, {932, U'\u00AC', U'\uFFE2'},
        {932, U'\u00A5', U'\\'},     {936, U'\u30FB', U'\u00B7'}, {949, U'\u20A9', U'\uFFE6'},
        {932, U'\uFF5E', {}},        {932, U'\u00E4', {}},        {1251, U'\u00E4', {}},
        {1252, U'\u301C', {}},       {1251, U'\u0442', {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::TwinOf(Page(c.code_page), c.character), c.twin)
            << c.code_page << " U+" << static_cast<unsigned>(c.character);
    }
    for (const unsigned number :
         {874u, 1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u, 1258u}) {
        EXPECT_TRUE(platform::CodePageTwins(Page(number)).empty()) << number;
    }
}

// Each twin once, in the order of the text; other faults of the line are still refused.
TEST(Twins, AreNamedOnceInOrderBesideOtherFaults) {
    const platform::CodePage shift_jis = Page(932);
    const LineList lines{u"a", u"b", u"c", u"k=\u2212\u301C\u2212", u"m=\u301C\u00F2"};
    EXPECT_EQ(config::TwinReplacements(lines, shift_jis),
              (std::vector<TwinReplacement>{{u"\u2212", u"\uFF0D"}, {u"\u301C", u"\uFF5E"}}));
    EXPECT_EQ(FirstUnstorableLine(lines, shift_jis),
              (UnstorableLine{4,
                              {{u"\u2212", StorageFault::StoredAsTwin, u"\uFF0D"},
                               {u"\u301C", StorageFault::StoredAsTwin, u"\uFF5E"}}}));
    EXPECT_EQ(FirstUnstorableLineWithTwinsReplaced(lines, shift_jis),
              (UnstorableLine{5, {{u"\u00F2", StorageFault::NotInCodePage}}}));
    const LineList plain{u"a", u"b", u"c", u"k=\uFF5E"};
    EXPECT_TRUE(config::TwinReplacements(plain, shift_jis).empty());
    EXPECT_EQ(config::WithTwinsReplaced(plain, shift_jis), plain);
}

TEST(Storable, CodePagesGoByTheNamesPlayersKnow) {
    EXPECT_EQ(platform::CodePageName(test_support::kEnglish, Page(1251)), "Windows-1251");
    EXPECT_EQ(platform::CodePageName(test_support::kEnglish, Page(874)), "Windows-874");
    EXPECT_EQ(platform::CodePageName(test_support::kEnglish, Page(932)),
              "Shift JIS (code page 932)");
    EXPECT_EQ(platform::CodePageName(test_support::kEnglish, Page(950)), "Big5 (code page 950)");
}

}  // namespace
