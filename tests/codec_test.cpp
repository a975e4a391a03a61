/*
 * Tests the config codec. DecodeConfigLines turns stored bytes into lines through a code page,
 * EncodeConfigLines turns lines back into stored bytes, and FlipConfigBytes maps between plain and
 * stored bytes. The cases pin the stored form: from just after the third CR, each byte is
 * complemented except CR and LF. So a stored F2 or F5 reads as a line break, a stored zero reads
 * as U+00FF, and a NUL in the plain text ends the list. Parameterized suites check each direction
 * and which texts survive a round trip, and a seeded random test checks that decoding stays stable
 * when its result is encoded again.
 */
#include "config/codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "support/bytes.h"
#include "support/reencoding.h"

namespace {

using namespace std::string_view_literals;

using config::DecodeConfigLines;
using config::EncodeConfigLines;
using config::FlipConfigBytes;
using config::LineList;
using platform::Bytes;
using test_support::Complement;
using test_support::Concat;
using test_support::HoldsF2OrF5FromTheFourthLine;

// The string_view overload keeps embedded NULs when callers use the sv suffix, which a plain
// character pointer would cut at the first NUL; the initializer_list overload takes byte values
// directly.
Bytes B(std::string_view text) { return test_support::Bytes(text); }
Bytes B(std::initializer_list<int> values) { return test_support::Bytes(values); }

// Three plain lines: whatever follows them lies in the complemented region.
const Bytes kThreeLines = B("a\r\nb\r\nc\r\n");

// A Chinese character and a lone surrogate: a stand-in on every platform.
const std::u16string kOutsideTheCodePage = std::u16string(u"\u4E2D") + char16_t{0xD800} + u"!";

// Shows bytes in decimal with a space after each, so a failed comparison names every byte value
// instead of printing raw, unprintable characters.
std::string Printable(const Bytes& bytes) {
    std::string text;
    for (std::uint8_t byte : bytes) {
        text += std::to_string(byte) + " ";
    }
    return text;
}

// A named stored byte sequence and the lines it must decode to.
struct DecodeCase {
    const char* name;
    Bytes stored;
    LineList lines;
};

// Test names carry the case name; the values would only be noise there.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class Decoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, GivesTheLines) {
    EXPECT_EQ(DecodeConfigLines(GetParam().stored, platform::CodePage::Windows1252()),
              GetParam().lines);
}

// In FiveLetters, 0x9B and 0x9A are the complements of 'd' (0x64) and 'e' (0x65), while the CR LF
// after each stays as stored. Other cases show that a NUL keeps the text before it on its line
// ("b\0c" gives "b") and adds no empty line right after a break. They also show that a stored 0xFF
// is a NUL once complemented, and that 0x81, undefined in 1252, comes back as U+0081.
INSTANTIATE_TEST_SUITE_P(
    Codec, Decoding,
    testing::Values(
        DecodeCase{"FiveLetters",
                   B({0x61, 0x0D, 0x0A, 0x62, 0x0D, 0x0A, 0x63, 0x0D, 0x0A, 0x9B, 0x0D, 0x0A, 0x9A,
                      0x0D, 0x0A}),
                   {u"a", u"b", u"c", u"d", u"e"}},
        DecodeCase{"Empty", {}, {}}, DecodeCase{"NoLineBreak", B("x"), {u"x"}},
        DecodeCase{
            "LineFeedsOnlyStayPlain", B("k=1\nl=2\nm=3\nn=4\n"), {u"k=1", u"l=2", u"m=3", u"n=4"}},
        DecodeCase{"TwoCarriageReturnsStayPlain", B("a\r\nb\r\nc\nd"), {u"a", u"b", u"c", u"d"}},
        DecodeCase{"CrCrLfEndsALineAndAnEmptyOne", B("a\r\r\nb"), {u"a", u"", u"b"}},
        DecodeCase{"LfCrEndsALineAndAnEmptyOne", B("a\n\rb"), {u"a", u"", u"b"}},
        DecodeCase{"FinalLineBreakAddsNoLine", B("a\r\n\r\n"), {u"a", u""}},
        DecodeCase{"StoredF2AfterThirdCrIsALineBreak",
                   Concat({kThreeLines, B({Complement('d'), 0xF2, Complement('e')})}),
                   {u"a", u"b", u"c", u"d", u"e"}},
        DecodeCase{"StoredF5AfterThirdCrIsALineBreak",
                   Concat({kThreeLines, B({Complement('d'), 0xF5, Complement('e')})}),
                   {u"a", u"b", u"c", u"d", u"e"}},
        DecodeCase{
            "StoredF2BeforeThirdCrIsAPlainCharacter", B({'a', 0xF2, 0x0D, 0x0A}), {u"a\u00F2"}},
        DecodeCase{"StoredZeroAfterThirdCrIsFF",
                   Concat({kThreeLines, B({0x00})}),
                   {u"a", u"b", u"c", u"\u00FF"}},
        DecodeCase{"ZeroBeforeThirdCrEndsTheList", B("a\r\nb\0c\r\nd"sv), {u"a", u"b"}},
        DecodeCase{"DecodedZeroAfterThirdCrEndsTheList",
                   Concat({kThreeLines, B({Complement('d'), 0xFF, Complement('e'), 0x0D, 0x0A})}),
                   {u"a", u"b", u"c", u"d"}},
        DecodeCase{"ZeroRightAfterALineBreakEndsTheList", B("a\r\n\0b"sv), {u"a"}},
        DecodeCase{"HighBytesThroughTheCodePage",
                   B({0x80, 0x81, 0x9F, 0xA0, 0xE9}),
                   {u"\u20AC\u0081\u0178\u00A0\u00E9"}}),
    [](const testing::TestParamInfo<DecodeCase>& param_info) { return param_info.param.name; });

// The line in which a NUL ended the list, counted from 1, whatever stands around it.
TEST(Codec, TellsTheLineInWhichANulCutTheText) {
    // cut_line is the 1-based line holding the NUL, or nullopt when none cut the text; lines is
    // how many lines the list keeps.
    const struct {
        Bytes stored;
        std::optional<std::size_t> cut_line;
        std::size_t lines;
    } cases[] = {
        {B("a\r\nb\r\nc"), std::nullopt, 3},
        {{}, std::nullopt, 0},
        {B({0x00}), 1, 0},
        {B({'a', 0x00, 'b'}), 1, 1},
        {B({'a', '\r', '\n', 0x00, 'b'}), 2, 1},
        {B({'a', '\r', 0x00, 'b'}), 2, 1},
        {B({'a', '\n', '\r', 0x00}), 3, 2},
        {Concat({kThreeLines, B({Complement('d'), 0xFF})}), 4, 4},
        {Concat({kThreeLines, B({0xFF})}), 4, 3},
        // Far past the first piece the conversion takes, in a long line and after many.
        {Concat({Bytes(200000, 'x'), B({0x00}), Bytes(10, 'y')}), 1, 1},
        {Concat({Bytes(300000, '\n'), B({0x00})}), 300001, 300000},
    };
    for (const auto& c : cases) {
        // The call must overwrite this value, with nullopt as well, so a stale number cannot pass.
        std::optional<std::size_t> cut_line = 12345;
        const LineList lines =
            DecodeConfigLines(c.stored, cut_line, platform::CodePage::Windows1252());
        // Only the first 12 bytes are printed because some inputs run to hundreds of thousands of
        // bytes.
        EXPECT_EQ(cut_line, c.cut_line) << Printable(
            Bytes(c.stored.begin(), c.stored.begin() + std::min<std::size_t>(c.stored.size(), 12)));
        EXPECT_EQ(lines.size(), c.lines);
    }
}

// A named list of lines and the exact bytes it must be stored as.
struct EncodeCase {
    const char* name;
    LineList lines;
    Bytes stored;
};

void PrintTo(const EncodeCase& c, std::ostream* out) { *out << c.name; }

class Encoding : public testing::TestWithParam<EncodeCase> {};

TEST_P(Encoding, GivesTheStoredBytes) {
    // Comparing the Printable forms makes a mismatch show every byte in decimal.
    EXPECT_EQ(Printable(EncodeConfigLines(GetParam().lines, platform::CodePage::Windows1252())),
              Printable(GetParam().stored));
}

// Every line, the last included, gets CR LF, and the region starts after the third CR the output
// itself holds, so a CR inside a line counts toward it. In the region an F2 or F5 character is
// stored as a bare CR or LF and U+00FF as zero, yet an LF inside a line is never complemented. The
// Chinese character and the lone surrogate each become one '?', written escaped so the pair cannot
// form a trigraph.
INSTANTIATE_TEST_SUITE_P(
    Codec, Encoding,
    testing::Values(
        EncodeCase{"FiveLetters",
                   {u"a", u"b", u"c", u"d", u"e"},
                   B({0x61, 0x0D, 0x0A, 0x62, 0x0D, 0x0A, 0x63, 0x0D, 0x0A, 0x9B, 0x0D, 0x0A, 0x9A,
                      0x0D, 0x0A})},
        EncodeCase{"Empty", {}, {}}, EncodeCase{"OneLineGetsCrLf", {u"x"}, B("x\r\n")},
        EncodeCase{"EmptyLines", {u"", u"", u"", u""}, B("\r\n\r\n\r\n\r\n")},
        EncodeCase{"RegionFollowsTheListsOwnThirdLine",
                   {u"new", u"a", u"b", u"c"},
                   Concat({B("new\r\na\r\nb\r\n"), B({Complement('c'), 0x0D, 0x0A})})},
        EncodeCase{"F2CharacterInFourthLineIsStoredAsCr",
                   {u"a", u"b", u"c", u"x\u00F2y"},
                   Concat({kThreeLines, B({Complement('x'), 0x0D, Complement('y'), 0x0D, 0x0A})})},
        EncodeCase{"F5CharacterInFourthLineIsStoredAsLf",
                   {u"a", u"b", u"c", u"\u00F5"},
                   Concat({kThreeLines, B({0x0A, 0x0D, 0x0A})})},
        EncodeCase{"FFInFourthLineIsStoredAsZero",
                   {u"a", u"b", u"c", u"\u00FF"},
                   Concat({kThreeLines, B({0x00, 0x0D, 0x0A})})},
        EncodeCase{"CrInsideALineCountsTowardsTheThree",
                   {u"a\rb", u"c", u"d"},
                   Concat({B("a\rb\r\nc\r\n"), B({Complement('d'), 0x0D, 0x0A})})},
        EncodeCase{"LfInsideALineIsNeverComplemented",
                   {u"a", u"b", u"c", u"d\ne"},
                   Concat({kThreeLines, B({Complement('d'), 0x0A, Complement('e'), 0x0D, 0x0A})})},
        EncodeCase{"CharactersOutsideTheCodePageBecomeQuestionMarks",
                   {kOutsideTheCodePage},
                   B("\?\?!\r\n")},
        EncodeCase{"CodePageSpecials",
                   {u"\u20AC\u0081\u0178\u00E9"},
                   B({0x80, 0x81, 0x9F, 0xE9, 0x0D, 0x0A})}),
    [](const testing::TestParamInfo<EncodeCase>& param_info) { return param_info.param.name; });

TEST(Codec, F2CharacterInFourthLineComesBackAsALineBreak) {
    const LineList lines{u"a", u"b", u"c", u"x\u00F2y\u00F5z"};
    EXPECT_EQ(DecodeConfigLines(EncodeConfigLines(lines, platform::CodePage::Windows1252()),
                                platform::CodePage::Windows1252()),
              (LineList{u"a", u"b", u"c", u"x", u"y", u"z"}));
}

// Flipping twice restores plain bytes except F2 and F5 after the third CR, which become 0x0D and
// 0x0A; FF, 00 and 80 come back unchanged.
TEST(Codec, FlipIsItsOwnInverseButForF2AndF5InTheRegion) {
    const Bytes plain = Concat({kThreeLines, B({'d', 0xF2, 0xF5, 0xFF, 0x00, 0x80})});
    EXPECT_EQ(FlipConfigBytes(FlipConfigBytes(kThreeLines)), kThreeLines);
    EXPECT_EQ(Printable(FlipConfigBytes(FlipConfigBytes(plain))),
              Printable(Concat({kThreeLines, B({'d', 0x0D, 0x0A, 0xFF, 0x00, 0x80})})));
}

// Stored bytes and whether decode then encode must reproduce them byte for byte.
struct RoundTripCase {
    const char* name;
    Bytes stored;
    bool comes_back_whole;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Decoding then encoding gives back the same bytes exactly when the plain text breaks lines with
// CR LF only, ends with one, holds no NUL and no stored F2 or F5 in the region.
TEST_P(RoundTrip, KeepsTheBytesOnlyWhenTheRuleAllows) {
    const Bytes& stored = GetParam().stored;
    EXPECT_EQ(EncodeConfigLines(DecodeConfigLines(stored, platform::CodePage::Windows1252()),
                                platform::CodePage::Windows1252()) == stored,
              GetParam().comes_back_whole);
}

// Runs from 1 so the list holds no NUL, and leaves out the four bytes whose stored form is or
// reads as a line break.
Bytes AllBytesButBreaksAndNul() {
    Bytes bytes;
    for (int value = 1; value < 256; ++value) {
        if (value != 0x0D && value != 0x0A && value != 0xF2 && value != 0xF5) {
            bytes.push_back(static_cast<std::uint8_t>(value));
        }
    }
    return bytes;
}

// Most stored inputs are built by flipping a plain text, so each case names the plain form;
// StoredF2InRegion is written already stored, because flipping a plain F2 would give a CR.
INSTANTIATE_TEST_SUITE_P(
    Codec, RoundTrip,
    testing::Values(
        RoundTripCase{"CrLfThroughout", FlipConfigBytes(B("a=1\r\nb=2\r\nc=3\r\nd=4\r\ne=5\r\n")),
                      true},
        RoundTripCase{"Empty", {}, true},
        RoundTripCase{"EveryOtherByteValue",
                      FlipConfigBytes(Concat({kThreeLines, AllBytesButBreaksAndNul(), B("\r\n")})),
                      true},
        RoundTripCase{"LineFeedsOnly", B("a\nb\n"), false},
        RoundTripCase{"LoneCarriageReturn", FlipConfigBytes(B("a\rb\r\nc\r\nd\r\n")), false},
        RoundTripCase{"NoFinalLineBreak", FlipConfigBytes(B("a\r\nb\r\nc\r\nd")), false},
        RoundTripCase{"NulInside", FlipConfigBytes(B("a\r\nb\r\nc\r\nd\0e\r\n")), false},
        RoundTripCase{"StoredF2InRegion",
                      Concat({kThreeLines, B({Complement('d'), 0xF2, 0x0D, 0x0A})}), false}),
    [](const testing::TestParamInfo<RoundTripCase>& param_info) { return param_info.param.name; });

// The property the fuzz target checks, on random data here too so that every run covers it.
TEST(Codec, DecodingIsStableUnderReencoding) {
    // A fixed seed makes every run see the same inputs, so a failure repeats.
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> value(0, 255);
    // Bytes with special meaning to the codec: line breaks, NUL, the complement of NUL, and the
    // complements of CR and LF.
    const std::array<std::uint8_t, 6> biased = {0x0D, 0x0A, 0x00, 0xFF, 0xF2, 0xF5};
    for (int round = 0; round < 2000; ++round) {
        // Each input has between 0 and 255 bytes.
        Bytes stored(static_cast<std::size_t>(value(random)));
        for (std::uint8_t& byte : stored) {
            // A pick below 96 chooses one of the six biased bytes, so about 96 in 256 bytes are
            // special; the rest get a fresh uniform value.
            const int pick = value(random);
            byte = pick < 96 ? biased[static_cast<std::size_t>(pick) % biased.size()]
                             : static_cast<std::uint8_t>(value(random));
        }
        const LineList decoded = DecodeConfigLines(stored, platform::CodePage::Windows1252());
        const LineList again =
            DecodeConfigLines(EncodeConfigLines(decoded, platform::CodePage::Windows1252()),
                              platform::CodePage::Windows1252());
        // When the region holds U+00F2 or U+00F5, the first round trip turns them into line
        // breaks, so equality is checked only without them.
        if (!HoldsF2OrF5FromTheFourthLine(decoded)) {
            ASSERT_EQ(again, decoded) << Printable(stored);
        }
        // After one round trip the lines must be a fixed point in every case, whatever the input
        // held.
        ASSERT_EQ(DecodeConfigLines(EncodeConfigLines(again, platform::CodePage::Windows1252()),
                                    platform::CodePage::Windows1252()),
                  again)
            << Printable(stored);
    }
}

}  // namespace
