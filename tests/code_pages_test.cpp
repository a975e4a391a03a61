#include "platform/posix/code_pages/windows_conversion.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/code_page.h"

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

// The bytes the C library's converter `standard` gives the character, as Windows numbers the
// code: nullopt when it has none.
std::optional<Bytes> StandardCode(const char* standard, char32_t character) {
    const iconv_t converter = iconv_open(standard, "UTF-32LE");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1)) << standard;
    char in[4];
    for (int i = 0; i < 4; ++i) {
        in[i] = static_cast<char>(character >> (8 * i) & 0xFF);
    }
    char out[8];
    char* in_at = in;
    char* out_at = out;
    std::size_t in_left = sizeof in;
    std::size_t out_left = sizeof out;
    const bool converted =
        iconv(converter, &in_at, &in_left, &out_at, &out_left) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    if (!converted) {
        return std::nullopt;
    }
    return Bytes(out, out_at);
}

// Every twin, asked of the national standards again: one of them stores the character under the
// code under which Windows stores its twin, and Windows reads that code as the twin.
TEST(CodePages, EveryTwinIsWhereAStandardStoresTheCharacter) {
    const struct {
        unsigned number;
        std::vector<const char*> standards;
    } code_pages_with_standards[] = {
        {932, {"SHIFT_JIS"}}, {936, {"GB2312", "GB18030"}}, {949, {"EUC-KR"}}, {950, {"BIG5"}}};
    for (const auto& each : code_pages_with_standards) {
        const platform::CodePage code_page = *platform::CodePageOfNumber(each.number);
        for (const platform::CodePageTwin& pair : platform::CodePageTwins(code_page)) {
            const Bytes code =
                Encoded(each.number, std::u16string(1, static_cast<char16_t>(pair.twin)));
            EXPECT_EQ(Decoded(each.number, code),
                      std::u16string(1, static_cast<char16_t>(pair.twin)));
            bool found = false;
            for (const char* standard : each.standards) {
                found = found || StandardCode(standard, pair.character) == code;
            }
            EXPECT_TRUE(found) << each.number << " U+" << std::hex
                               << static_cast<unsigned>(pair.character);
        }
    }
}

}  // namespace
