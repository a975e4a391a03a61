// The rule by which every save refuses text: which line would not come back, and which of its
// characters are why.
#include "config/storable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using config::FirstUnstorableLine;
using config::LineList;
using config::StorageFault;
using config::UnstorableLine;

platform::CodePage Page(unsigned number) { return *platform::CodePageOfNumber(number); }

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

TEST(Storable, CodePagesGoByTheNamesPlayersKnow) {
    EXPECT_EQ(platform::CodePageName(Page(1251)), "Windows-1251");
    EXPECT_EQ(platform::CodePageName(Page(874)), "Windows-874");
    EXPECT_EQ(platform::CodePageName(Page(932)), "Shift JIS (code page 932)");
    EXPECT_EQ(platform::CodePageName(Page(950)), "Big5 (code page 950)");
}

}  // namespace
