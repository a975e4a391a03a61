/*
 * Compares each fast kernel (Flip, LineBreakMask, FindNul) with its Reference counterpart on
 * random and hand-placed inputs. Fixed seeds make every failing input reproducible.
 */
#include "config/kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "support/random_bytes.h"

namespace {

using test_support::Lengths;
using test_support::RandomBytes;

namespace kernels = config::kernels;

// For every length from Lengths() and every `before` from 0 to kHeaderLines inclusive, both
// versions must write the same bytes and return the same count.
TEST(Kernels, FlipMatchesTheReference) {
    std::mt19937 random(1);
    for (std::size_t length : Lengths()) {
        for (std::size_t before = 0; before <= config::kHeaderLines; ++before) {
            const std::vector<std::uint8_t> in = RandomBytes(random, length);
            std::vector<std::uint8_t> fast(length), reference(length);
            const std::size_t fast_count = kernels::Flip(in.data(), length, fast.data(), before);
            const std::size_t reference_count =
                kernels::FlipReference(in.data(), length, reference.data(), before);
            ASSERT_EQ(fast, reference) << "length " << length << ", before " << before;
            ASSERT_EQ(fast_count, reference_count);
        }
    }
}

// Flip with its output aliasing its input must give what the reference writes into a separate
// buffer. The odd length of 777 leaves a tail past any whole block.
TEST(Kernels, FlipWorksInPlace) {
    std::mt19937 random(2);
    const std::vector<std::uint8_t> in = RandomBytes(random, 777);
    std::vector<std::uint8_t> in_place = in, reference(in.size());
    kernels::Flip(in_place.data(), in_place.size(), in_place.data(), 0);
    kernels::FlipReference(in.data(), in.size(), reference.data(), 0);
    EXPECT_EQ(in_place, reference);
}

// One break sits at `at`, or none when at equals length. Bit `at` is expected only below 64, so
// for length 130 with a break at 100 the mask is 0: the mask covers at most the first 64 units.
TEST(Kernels, LineBreakMaskMatchesTheReferenceAtEveryPosition) {
    for (const std::size_t length :
         std::initializer_list<std::size_t>{0, 1, 15, 16, 17, 63, 64, 65, 130}) {
        for (char16_t end : {u'\r', u'\n', u'\0'}) {
            for (std::size_t at = 0; at <= length; ++at) {
                std::u16string units(length, u'x');
                if (at < length) {
                    units[at] = end;
                }
                // Neighbours of the break values must not count.
                if (at + 1 < length) {
                    // For example, '\n' (0x0A) becomes 0x010A, which shares its low byte with the
                    // break. It must not set a bit.
                    units[at + 1] = static_cast<char16_t>(end + 0x100);
                }
                const std::uint64_t expected =
                    at < std::min<std::size_t>(length, 64) ? std::uint64_t{1} << at : 0;
                ASSERT_EQ(kernels::LineBreakMask(units.data(), length), expected);
                ASSERT_EQ(kernels::LineBreakMaskReference(units.data(), length), expected);
            }
        }
    }
}

// Random bytes widened to char16_t keep every unit below 0x100, so CR, LF and NUL turn up at
// random places in each 64-unit block.
TEST(Kernels, LineBreakMaskSeesEveryBreakInABlock) {
    std::mt19937 random(4);
    for (int round = 0; round < 200; ++round) {
        const std::vector<std::uint8_t> bytes = RandomBytes(random, 64);
        const std::u16string units(bytes.begin(), bytes.end());
        ASSERT_EQ(kernels::LineBreakMask(units.data(), 64),
                  kernels::LineBreakMaskReference(units.data(), 64));
    }
}

TEST(Kernels, FindNulFindsTheFirstAtEveryPosition) {
    for (const std::size_t length : std::initializer_list<std::size_t>{0, 1, 7, 8, 9, 16, 33}) {
        for (std::size_t at = 0; at <= length; ++at) {
            // A unit whose low or high byte alone is zero is no NUL.
            std::u16string units(length, u'\u0100');
            // A second NUL right after the first, and 0x0001 just before it, check that the first
            // NUL wins and that a near miss isn't taken. When at equals length the result is
            // length.
            if (at + 1 < length) {
                units[at + 1] = u'\0';
            }
            if (at < length) {
                units[at] = u'\0';
            }
            if (at > 0) {
                units[at - 1] = u'\u0001';
            }
            ASSERT_EQ(kernels::FindNul(units.data(), length), at);
            ASSERT_EQ(kernels::FindNulReference(units.data(), length), at);
        }
    }
}

}  // namespace
