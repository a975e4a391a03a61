#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

const platform::CodePage kAnsi = platform::CodePage::Windows1252();

// The game's files come from western Windows: code page 1252 on every platform we run on (on
// Windows and under Wine through the system's own conversion), whatever the locale.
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

TEST(CodePage, Windows1252IsKnownByItsNumber) {
    EXPECT_EQ(kAnsi.Number(), 1252u);
    EXPECT_EQ(platform::CodePageOfNumber(1252), kAnsi);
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

// A user may name the file's code page: any of Windows' ANSI code pages, and nothing else, not
// even code pages that Windows has for other uses (OEM, UTF-8, UTF-16, ISO).
TEST(CodePage, OnlyTheAnsiCodePagesCanBeNamed) {
    for (const unsigned number : platform::kAnsiCodePageNumbers) {
        const std::optional<platform::CodePage> code_page = platform::CodePageOfNumber(number);
        ASSERT_TRUE(code_page) << number;
        EXPECT_EQ(code_page->Number(), number);
    }
    for (const unsigned number : {0u, 1u, 437u, 850u, 1200u, 1201u, 1249u, 1259u, 20127u, 28591u,
                                  65000u, 65001u, 99999u, 4294967295u}) {
        EXPECT_FALSE(platform::CodePageOfNumber(number)) << number;
    }
}

TEST(CodePage, ANamedCodePageConvertsAsItself) {
    const struct {
        unsigned number;
        std::u16string text;
        platform::Bytes bytes;
    } cases[] = {
        {1251, u"Жук", {0xC6, 0xF3, 0xEA}},
        {1252, u"Zoë", {'Z', 'o', 0xEB}},
        {932, u"日本", {0x93, 0xFA, 0x96, 0x7B}},
    };
    for (const auto& each : cases) {
        const platform::CodePage code_page = *platform::CodePageOfNumber(each.number);
        platform::Utf16Buffer text;
        platform::AppendCodePageAsUnicode(code_page, each.bytes, text);
        EXPECT_EQ(std::u16string(text.begin(), text.end()), each.text) << each.number;
        platform::Bytes bytes;
        platform::AppendUnicodeAsCodePage(code_page, each.text, bytes);
        EXPECT_EQ(bytes, each.bytes) << each.number;
    }
}

}  // namespace
