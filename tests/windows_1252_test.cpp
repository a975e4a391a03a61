/*
 * Tests the Windows-1252 conversions. Every byte decodes to one UTF-16 unit and encodes back to
 * itself, a character outside the code page becomes its best fit or a single '?', and the fast
 * Decode and Encode match their reference versions on random input. Encode returns the number of
 * bytes it wrote, which the tests use to size their results.
 */
#include "platform/posix/windows_1252.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "support/random_bytes.h"

namespace {

using test_support::Lengths;
using test_support::RandomBytes;

namespace windows_1252 = platform::windows_1252;

// The five bytes the code page leaves undefined decode to the unit with their own value, which
// keeps the round trip lossless. Byte 0x80 is the euro sign.
TEST(Windows1252, EveryByteRoundTripsThroughOneCharacter) {
    std::vector<std::uint8_t> bytes(256);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i);
    }
    std::u16string units(256, u'\0');
    windows_1252::Decode(bytes.data(), bytes.size(), units.data());
    std::vector<std::uint8_t> back(256);
    ASSERT_EQ(windows_1252::Encode(units.data(), units.size(), back.data()), 256u);
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(units[0x80], u'\u20AC');
    for (const std::size_t undefined :
         std::initializer_list<std::size_t>{0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(units[undefined], static_cast<char16_t>(undefined));
    }
}

// As Windows has it: Ā's best fit is A; nothing fits 中 or 😀, each one character.
TEST(Windows1252, ACharacterOutsideTheCodePageBecomesItsBestFitOrOneQuestionMark) {
    // The emoji is a surrogate pair, two units, yet it yields one '?'. The buffer sized for four
    // units is therefore trimmed to the three bytes written.
    const std::u16string text = u"\U0001F600\u0100\u4E2D";
    std::vector<std::uint8_t> bytes(text.size());
    bytes.resize(windows_1252::Encode(text.data(), text.size(), bytes.data()));
    EXPECT_EQ(bytes, std::vector<std::uint8_t>({'?', 'A', '?'}));
}

TEST(Windows1252, FastConversionsMatchTheReference) {
    // A fixed seed makes every run draw the same inputs.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> unit(0, 0xFFFF);
    std::uniform_int_distribution<int> pick(0, 9);
    for (std::size_t length : Lengths()) {
        const std::vector<std::uint8_t> bytes = RandomBytes(random, length);
        std::u16string fast(length, u'\0'), reference(length, u'\0');
        windows_1252::Decode(bytes.data(), length, fast.data());
        windows_1252::DecodeReference(bytes.data(), length, reference.data());
        ASSERT_EQ(fast, reference);

        // Mostly ASCII, with surrogates and characters outside the code page mixed in.
        std::u16string text(length, u'k');
        for (char16_t& c : text) {
            const int choice = pick(random);
            // Choices 0 to 6 give ASCII from 0x20 to 0x56 in steps of 9. Choice 7 gives a unit
            // anywhere in the 0x800-wide surrogate range, often unpaired. Choices 8 and 9 give any
            // unit. No unit becomes more than one byte, so length bytes are always enough.
            c = choice < 7    ? static_cast<char16_t>(0x20 + choice * 9)
                : choice == 7 ? static_cast<char16_t>(0xD800 + unit(random) % 0x800)
                              : static_cast<char16_t>(unit(random));
        }
        std::vector<std::uint8_t> fast_bytes(length), reference_bytes(length);
        const std::size_t fast_count = windows_1252::Encode(text.data(), length, fast_bytes.data());
        const std::size_t reference_count =
            windows_1252::EncodeReference(text.data(), length, reference_bytes.data());
        ASSERT_EQ(fast_count, reference_count);
        ASSERT_EQ(fast_bytes, reference_bytes);
    }
}

}  // namespace
