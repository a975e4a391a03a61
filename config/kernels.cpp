#include "config/kernels.h"

#include <array>
#include <cstring>

namespace config::kernels {
namespace {

constexpr std::size_t kLanes = 16;
using ByteLanes = std::uint8_t __attribute__((vector_size(kLanes)));
using UnitLanes = std::uint16_t __attribute__((vector_size(kLanes * 2)));

template <typename Lanes>
bool AnyLaneSet(Lanes mask) {
    std::array<std::uint64_t, sizeof(Lanes) / 8> words;
    std::memcpy(words.data(), &mask, sizeof mask);
    std::uint64_t any = 0;
    for (std::uint64_t word : words) {
        any |= word;
    }
    return any != 0;
}

bool IsLineBreak(std::uint8_t byte) { return byte == kCarriageReturn || byte == kLineFeed; }

}  // namespace

std::size_t FlipReference(const std::uint8_t* in, std::size_t count, std::uint8_t* out,
                          std::size_t carriage_returns_before) {
    std::size_t carriage_returns = carriage_returns_before;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t byte = in[i];
        if (byte == kCarriageReturn && carriage_returns < kPlainCarriageReturns) {
            ++carriage_returns;
        }
        const bool complemented = carriage_returns >= kPlainCarriageReturns && !IsLineBreak(byte);
        out[i] = complemented ? static_cast<std::uint8_t>(~byte) : byte;
    }
    return carriage_returns;
}

std::size_t Flip(const std::uint8_t* in, std::size_t count, std::uint8_t* out,
                 std::size_t carriage_returns_before) {
    std::size_t carriage_returns = carriage_returns_before;
    std::size_t i = 0;
    // Up to the third carriage return every byte stays as it is.
    while (carriage_returns < kPlainCarriageReturns && i < count) {
        const void* found = std::memchr(in + i, kCarriageReturn, count - i);
        const std::size_t plain_end =
            found == nullptr ? count : static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - in) + 1;
        std::memmove(out + i, in + i, plain_end - i);
        i = plain_end;
        if (found != nullptr) {
            ++carriage_returns;
        }
    }
    for (; i + kLanes <= count; i += kLanes) {
        ByteLanes lanes;
        std::memcpy(&lanes, in + i, sizeof lanes);
        const ByteLanes line_breaks =
            static_cast<ByteLanes>((lanes == kCarriageReturn) | (lanes == kLineFeed));
        lanes ^= ~line_breaks;
        std::memcpy(out + i, &lanes, sizeof lanes);
    }
    return FlipReference(in + i, count - i, out + i, carriage_returns);
}

std::size_t FindLineEndReference(const char16_t* units, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (units[i] == u'\r' || units[i] == u'\n' || units[i] == u'\0') {
            return i;
        }
    }
    return count;
}

std::size_t FindLineEnd(const char16_t* units, std::size_t count) {
    std::size_t i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        UnitLanes lanes;
        std::memcpy(&lanes, units + i, sizeof lanes);
        if (AnyLaneSet((lanes == u'\r') | (lanes == u'\n') | (lanes == 0))) {
            return i + FindLineEndReference(units + i, kLanes);
        }
    }
    return i + FindLineEndReference(units + i, count - i);
}

}  // namespace config::kernels
