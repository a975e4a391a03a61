#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace {

const platform::CodePage kAnsi = platform::AnsiCodePage();

// The game's files come from western Windows: code page 1252 on every platform we run on (on
// Windows and under Wine through the system's own conversion).
TEST(CodePage, EveryByteComesBackFromItsCharacter) {
    platform::Bytes all;
    for (int value = 0; value < 256; ++value) {
        all.push_back(static_cast<std::uint8_t>(value));
    }
    platform::Utf16Buffer text;
    platform::AppendCodePageAsUnicode(kAnsi, all, text);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(text[0x41], u'A');
    EXPECT_EQ(text[0x80], u'\u20AC');
    EXPECT_EQ(text[0x9F], u'\u0178');
    EXPECT_EQ(text[0xE9], u'\u00E9');
    for (const int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(text[static_cast<std::size_t>(undefined)], static_cast<char16_t>(undefined));
    }
    platform::Bytes back;
    platform::AppendUnicodeAsCodePage(kAnsi, std::u16string_view(text.data(), text.size()), back);
    EXPECT_EQ(back, all);
}

TEST(CodePage, TheConfigFilesCodePageIsWindows1252Here) {
    EXPECT_EQ(kAnsi, platform::CodePage::Windows1252());
    EXPECT_EQ(kAnsi.Number(), 1252u);
}

TEST(CodePage, AppendsToWhatIsThere) {
    platform::Utf16Buffer text{u'x'};
    platform::AppendCodePageAsUnicode(kAnsi, platform::Bytes{'a', 'b'}, text);
    EXPECT_EQ(std::u16string(text.begin(), text.end()), u"xab");
    platform::Bytes bytes{'y'};
    platform::AppendUnicodeAsCodePage(kAnsi, u"", bytes);
    platform::AppendUnicodeAsCodePage(kAnsi, u"\u00E9", bytes);
    EXPECT_EQ(bytes, (platform::Bytes{'y', 0xE9}));
}

}  // namespace
