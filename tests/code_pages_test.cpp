#include "platform/posix/code_pages/windows_conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace code_pages = platform::code_pages;
using platform::Bytes;

const code_pages::CodePageTable& Table(unsigned number) {
    const code_pages::CodePageTable* table = code_pages::FindCodePageTable(number);
    EXPECT_NE(table, nullptr) << number;
    return *table;
}

std::u16string Decoded(unsigned number, const Bytes& bytes) {
    platform::Utf16Buffer text;
    code_pages::AppendDecoded(Table(number), bytes, text);
    return {text.begin(), text.end()};
}

Bytes Encoded(unsigned number, std::u16string_view text) {
    Bytes bytes;
    code_pages::AppendEncoded(Table(number), text, bytes);
    return bytes;
}

TEST(CodePages, EveryAnsiCodePageOfWindowsHasTables) {
    for (const unsigned number : {874u, 1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u,
                                  1258u, 932u, 936u, 949u, 950u}) {
        EXPECT_NE(code_pages::FindCodePageTable(number), nullptr) << number;
    }
    EXPECT_EQ(code_pages::FindCodePageTable(437), nullptr);
}

// A player's words in their own code page, both ways.
TEST(CodePages, WordsComeAndGoInTheirCodePage) {
    const struct {
        unsigned code_page;
        std::u16string text;
        Bytes bytes;
    } cases[] = {
        {1251, u"Жук", {0xC6, 0xF3, 0xEA}},
        {1250, u"Łódź", {0xA3, 0xF3, 0x64, 0x9F}},
        {1253, u"Ωμέγα", {0xD9, 0xEC, 0xDD, 0xE3, 0xE1}},
        {1255, u"שלום", {0xF9, 0xEC, 0xE5, 0xED}},
        {1258, u"Đà", {0xD0, 0xE0}},
        {874, u"ไทย", {0xE4, 0xB7, 0xC2}},
        {932, u"日本", {0x93, 0xFA, 0x96, 0x7B}},
        {936, u"中文", {0xD6, 0xD0, 0xCE, 0xC4}},
        {949, u"한국", {0xC7, 0xD1, 0xB1, 0xB9}},
        {950, u"中文", {0xA4, 0xA4, 0xA4, 0xE5}},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(Decoded(each.code_page, each.bytes), each.text) << each.code_page;
        EXPECT_EQ(Encoded(each.code_page, each.text), each.bytes) << each.code_page;
    }
}

// The stored form's flip counts CR bytes, and the decoder splits lines at CR and LF: neither may
// be the second byte of a character, and each must be the one byte of its own character.
TEST(CodePages, NoCharacterHasALineBreakForItsSecondByte) {
    for (const code_pages::CodePageTable& table : code_pages::CodePageTables()) {
        for (unsigned unit = 0; unit < 0x10000; ++unit) {
            const std::uint16_t code = code_pages::EncodedUnit(table, static_cast<char16_t>(unit));
            if (code > 0xFF) {
                EXPECT_NE(code & 0xFF, 0x0D) << table.number << " U+" << std::hex << unit;
                EXPECT_NE(code & 0xFF, 0x0A) << table.number << " U+" << std::hex << unit;
            }
        }
        for (const std::uint8_t line_break : {std::uint8_t{0x0D}, std::uint8_t{0x0A}}) {
            EXPECT_EQ(table.lead_rows[line_break], 0) << table.number;
            EXPECT_EQ(table.bytes[line_break], line_break) << table.number;
            EXPECT_EQ(code_pages::EncodedUnit(table, line_break), line_break) << table.number;
        }
    }
}

// As Windows decodes: a lead byte takes whatever byte follows as its trail, but a NUL, and one at
// the end of the text stands for the code page's stand-in, as a pair it lacks does.
TEST(CodePages, ALeadByteWithoutItsTrailBecomesTheStandIn) {
    EXPECT_EQ(Decoded(932, {'A', 0x81}), u"A\u30FB");
    EXPECT_EQ(Decoded(932, {0x81, 0x00, 'A'}), std::u16string(u"\u30FB\0A", 3));
    EXPECT_EQ(Decoded(932, {0x81, 0x7F}), u"\u30FB");
    EXPECT_EQ(Decoded(936, {0x81, 0x0D, 'A'}), u"?A");
    EXPECT_EQ(Decoded(950, {0xA4, 0xA4, 0xA4}), u"中?");
}

// Best fit where Windows has one, else the stand-in, a surrogate pair being one character.
TEST(CodePages, ACharacterTheCodePageLacksBecomesItsBestFitOrOneStandIn) {
    EXPECT_EQ(Encoded(1251, u"Ā"), (Bytes{'A'}));
    EXPECT_EQ(Encoded(932, u"Ａ\u00A5"), (Bytes{0x82, 0x60, 0x5C}));
    EXPECT_EQ(Encoded(932, u"a\U0001F600b"), (Bytes{'a', '?', 'b'}));
    EXPECT_EQ(Encoded(949, std::u16string{0xD800, u'b'}), (Bytes{'?', 'b'}));
    EXPECT_EQ(Encoded(1250, u"中"), (Bytes{'?'}));
}

TEST(CodePages, WholeCharactersStopBeforeALeadByteAtTheEnd) {
    const Bytes text = {'a', 0x93, 0xFA, 0x96};
    const std::span<const std::uint8_t> bytes(text);
    EXPECT_EQ(code_pages::WholeCharactersLength(Table(932), bytes), 3u);
    EXPECT_EQ(code_pages::WholeCharactersLength(Table(932), bytes.first(3)), 3u);
    EXPECT_EQ(code_pages::WholeCharactersLength(Table(932), bytes.first(2)), 1u);
    // 0x96 is a trail byte here, not a lead: the walk knows it from the start.
    EXPECT_EQ(code_pages::WholeCharactersLength(Table(932), Bytes{0x93, 0x96}), 2u);
    EXPECT_EQ(code_pages::WholeCharactersLength(Table(1251), bytes), 4u);
}

}  // namespace
