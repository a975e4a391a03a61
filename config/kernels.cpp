/*
 * Holds the stored form's byte flip and scans over UTF-16 units, each in a fast version built on
 * lanes and in a plain Reference version that gives the same result. The fast versions handle
 * whole lane-widths and pass any shorter tail to the reference. Flip copies bytes up to and
 * including the kHeaderLines-th carriage return, complements every later byte except CR and LF,
 * and returns the carriage return count, capped at kHeaderLines. Because of that return value, a
 * caller converting piece by piece can pass the count into the next call.
 */
#include "config/kernels.h"

#include <algorithm>
#include <cstring>

#include "platform/lanes.h"

namespace config::kernels {
namespace {

namespace lanes = platform::lanes;
using lanes::ByteLanes;
using lanes::UnitLanes;

bool IsLineBreak(std::uint8_t byte) { return byte == kCarriageReturn || byte == kLineFeed; }

UnitLanes UnitBreaks(UnitLanes units) {
    // Integer constants: clang 14 crashes comparing these lanes with char16_t literals.
    return static_cast<UnitLanes>((units == kCarriageReturn) | (units == kLineFeed) | (units == 0));
}

}  // namespace

std::size_t FlipReference(const std::uint8_t* in, std::size_t count, std::uint8_t* out,
                          std::size_t carriage_returns_before) {
    std::size_t carriage_returns = carriage_returns_before;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t byte = in[i];
        // The count stops at kHeaderLines; the carriage return that reaches it is still a line
        // break, so it is left as it is.
        if (byte == kCarriageReturn && carriage_returns < kHeaderLines) {
            ++carriage_returns;
        }
        // Once the count is at the cap, 0x41 becomes 0xBE while 0x0D and 0x0A stay as they are.
        const bool complemented = carriage_returns >= kHeaderLines && !IsLineBreak(byte);
        out[i] = complemented ? static_cast<std::uint8_t>(~byte) : byte;
    }
    return carriage_returns;
}

std::size_t Flip(const std::uint8_t* in, std::size_t count, std::uint8_t* out,
                 std::size_t carriage_returns_before) {
    std::size_t carriage_returns = carriage_returns_before;
    std::size_t i = 0;
    // Up to the third carriage return every byte stays as it is.
    while (carriage_returns < kHeaderLines && i < count) {
        // Each pass copies through the next carriage return, including it.
        const void* found = std::memchr(in + i, kCarriageReturn, count - i);
        const std::size_t plain_end =
            found == nullptr
                ? count
                : static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - in) + 1;
        // memmove, because `in` and `out` may be the same buffer, as when EncodeConfigLines flips
        // in place.
        std::memmove(out + i, in + i, plain_end - i);
        i = plain_end;
        if (found != nullptr) {
            ++carriage_returns;
        }
    }
    // This loop runs only after the count has reached the cap, so no counting is needed: XOR with
    // the inverted break mask complements every byte that is not CR or LF.
    for (; i + lanes::kBytes <= count; i += lanes::kBytes) {
        const ByteLanes bytes = lanes::Load<ByteLanes>(in + i);
        const ByteLanes line_breaks =
            static_cast<ByteLanes>((bytes == kCarriageReturn) | (bytes == kLineFeed));
        lanes::Store(out + i, static_cast<ByteLanes>(bytes ^ ~line_breaks));
    }
    // The tail goes through the reference, which also returns the final count.
    return FlipReference(in + i, count - i, out + i, carriage_returns);
}

std::uint64_t LineBreakMaskReference(const char16_t* units, std::size_t count) {
    std::uint64_t mask = 0;
    // Bit i stands for unit i; only the first kMaskWidth units are looked at.
    for (std::size_t i = 0; i < std::min(count, kMaskWidth); ++i) {
        if (units[i] == u'\r' || units[i] == u'\n' || units[i] == u'\0') {
            mask |= std::uint64_t{1} << i;
        }
    }
    return mask;
}

std::uint64_t LineBreakMask(const char16_t* units, std::size_t count) {
    // Fewer units than the mask width go through the scalar loop, so that no load reads past
    // `count`.
    if (count < kMaskWidth) {
        return LineBreakMaskReference(units, count);
    }
    std::uint64_t mask = 0;
    // Each step narrows two unit vectors into one byte vector, whose bit mask gives one bit per
    // unit, shifted to position i.
    for (std::size_t i = 0; i < kMaskWidth; i += 2 * lanes::kUnits) {
        const ByteLanes breaks =
            lanes::Narrow(UnitBreaks(lanes::Load<UnitLanes>(units + i)),
                          UnitBreaks(lanes::Load<UnitLanes>(units + i + lanes::kUnits)));
        mask |= lanes::BitMask(breaks) << i;
    }
    return mask;
}

std::size_t FindNulReference(const char16_t* units, std::size_t count) {
    std::size_t i = 0;
    while (i < count && units[i] != u'\0') {
        ++i;
    }
    return i;
}

// Lines are short: eight units at a time pass most of one in two or three steps.
std::size_t FindNul(const char16_t* units, std::size_t count) {
    std::size_t i = 0;
    // Whole vectors are skipped while none holds NUL; the vector that holds one, or the tail, is
    // scanned by the reference, and the result is `count` when there is no NUL.
    while (i + lanes::kUnits <= count &&
           !lanes::Any(static_cast<UnitLanes>(lanes::Load<UnitLanes>(units + i) == 0))) {
        i += lanes::kUnits;
    }
    return i + FindNulReference(units + i, count - i);
}

}  // namespace config::kernels
