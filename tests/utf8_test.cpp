// UTF-8 read strictly (syscfg's input) and with stand-ins (window titles).
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

struct Utf8Case {
    std::string_view utf8;
    std::optional<std::u16string> strict;  // nullopt: refused
    // Checked only for refused input: the offset of the first byte of the bad sequence, 2 for "ab"
    // C0 AF.
    std::size_t bad_offset;
    std::u16string with_stand_ins;
};

TEST(Utf8, WellFormedTextOnlyIsReadStrictlyAndEveryBadByteBecomesAStandIn) {
    const Utf8Case cases[] = {
        {"", u"", 0, u""},
        {"a\xC3\xA4\xE2\x82\xAC", u"a\u00E4\u20AC", 0, u"a\u00E4\u20AC"},
        {"\xF0\x9F\x98\x80", u"\U0001F600", 0, u"\U0001F600"},
        {"ab\xC0\xAF", std::nullopt, 2, u"ab\uFFFD\uFFFD"},                  // overlong
        {"\xED\xA0\x80", std::nullopt, 0, u"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", std::nullopt, 0, u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xFC\x80\x80\x80", std::nullopt, 0, u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // no lead byte
        {"x\xE2\x82", std::nullopt, 1, u"x\uFFFD\uFFFD"},                    // cut short
    };
    for (const Utf8Case& c : cases) {
        // Preset to 99, so a refusal that never sets the offset fails the comparison.
        std::size_t bad_offset = 99;
        const std::optional<platform::Utf16Buffer> strict =
            platform::Utf16FromUtf8(c.utf8, bad_offset);
        ASSERT_EQ(strict.has_value(), c.strict.has_value()) << c.utf8;
        if (strict) {
            // The buffer is compared through its iterators, whatever its own type.
            EXPECT_EQ(std::u16string(strict->begin(), strict->end()), *c.strict);
        } else {
            EXPECT_EQ(bad_offset, c.bad_offset) << c.utf8;
        }
        EXPECT_EQ(platform::Utf16FromUtf8WithStandIns(c.utf8), c.with_stand_ins) << c.utf8;
    }
}

// U+1F600 is a surrogate pair in UTF-16 and comes back as one four-byte sequence. A lone high
// surrogate becomes U+FFFD, EF BF BD.
TEST(Utf8, UnitsComeBackAsUtf8AndALoneSurrogateAsAStandIn) {
    std::string utf8;
    platform::AppendUtf8(u"a\u00E4\U0001F600", utf8);
    EXPECT_EQ(utf8, "a\xC3\xA4\xF0\x9F\x98\x80");
    utf8.clear();
    platform::AppendUtf8(std::u16string(1, char16_t{0xD800}) + u"b", utf8);
    // The literal is split because a b directly after \xBD would be read as one more hex digit of
    // the escape.
    EXPECT_EQ(utf8,
              "\xEF\xBF\xBD"
              "b");
}

}  // namespace
