#include "platform/ansi_code_page.h"

#include <gtest/gtest.h>

namespace {

// The game's files come from western Windows: code page 1252 on every platform we run on (on
// Windows and under Wine through the system's own conversion).
TEST(AnsiCodePage, EveryByteComesBackFromItsCharacter) {
    platform::Bytes all;
    for (int value = 0; value < 256; ++value) {
        all.push_back(static_cast<std::uint8_t>(value));
    }
    platform::Utf16Buffer text;
    platform::AppendAnsiAsUnicode(all, text);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(text[0x41], u'A');
    EXPECT_EQ(text[0x80], u'\u20AC');
    EXPECT_EQ(text[0x9F], u'\u0178');
    EXPECT_EQ(text[0xE9], u'\u00E9');
    for (const int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(text[static_cast<std::size_t>(undefined)], static_cast<char16_t>(undefined));
    }
    platform::Bytes back;
    platform::AppendUnicodeAsAnsi(std::u16string_view(text.data(), text.size()), back);
    EXPECT_EQ(back, all);
}

TEST(AnsiCodePage, AppendsToWhatIsThere) {
    platform::Utf16Buffer text{u'x'};
    platform::AppendAnsiAsUnicode(platform::Bytes{'a', 'b'}, text);
    EXPECT_EQ(std::u16string(text.begin(), text.end()), u"xab");
    platform::Bytes bytes{'y'};
    platform::AppendUnicodeAsAnsi(u"", bytes);
    platform::AppendUnicodeAsAnsi(u"\u00E9", bytes);
    EXPECT_EQ(bytes, (platform::Bytes{'y', 0xE9}));
}

}  // namespace
