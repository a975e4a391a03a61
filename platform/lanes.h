#pragma once

#include <array>
#include <cstdint>
#include <cstring>

// Sixteen-byte vectors through the compiler's portable vector extensions (GCC 12 and clang), which
// map onto SSE2 on x86-64 and onto NEON on ARM without a line of either.
namespace platform::lanes {

inline constexpr std::size_t kBytes = 16;
inline constexpr std::size_t kUnits = 8;

using ByteLanes = std::uint8_t __attribute__((vector_size(kBytes)));
using UnitLanes = std::uint16_t __attribute__((vector_size(kBytes)));

template <typename Lanes, typename T>
Lanes Load(const T* from) {
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

template <typename Lanes, typename T>
void Store(T* to, Lanes lanes) {
    std::memcpy(to, &lanes, sizeof lanes);
}

inline bool Any(ByteLanes mask) {
    std::array<std::uint64_t, 2> words;
    std::memcpy(words.data(), &mask, sizeof mask);
    return (words[0] | words[1]) != 0;
}

inline bool Any(UnitLanes mask) { return Any(reinterpret_cast<ByteLanes&>(mask)); }

// The low byte of each of sixteen code units, in order.
inline ByteLanes Narrow(UnitLanes low_half, UnitLanes high_half) {
    return __builtin_shufflevector(reinterpret_cast<ByteLanes&>(low_half),
                                   reinterpret_cast<ByteLanes&>(high_half), 0, 2, 4, 6, 8, 10, 12,
                                   14, 16, 18, 20, 22, 24, 26, 28, 30);
}

// Each byte zero-extended to a code unit: the first eight, then the last eight.
inline std::array<UnitLanes, 2> Widen(ByteLanes bytes) {
    const ByteLanes zero = {};
    const ByteLanes low = __builtin_shufflevector(bytes, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5,
                                                  21, 6, 22, 7, 23);
    const ByteLanes high = __builtin_shufflevector(bytes, zero, 8, 24, 9, 25, 10, 26, 11, 27, 12,
                                                   28, 13, 29, 14, 30, 15, 31);
    return {reinterpret_cast<const UnitLanes&>(low), reinterpret_cast<const UnitLanes&>(high)};
}

// Each byte of the mask is 0x00 or 0xFF; returns one bit per byte, byte 0 in bit 0. Within a word
// every byte keeps a different bit, so the multiplication adds them into the top byte carry-free.
inline std::uint64_t BitMask(ByteLanes mask) {
    std::array<std::uint64_t, 2> words;
    std::memcpy(words.data(), &mask, sizeof mask);
    const auto gather = [](std::uint64_t word) {
        return ((word & 0x8040201008040201u) * 0x0101010101010101u) >> 56;
    };
    return gather(words[0]) | gather(words[1]) << 8;
}

}  // namespace platform::lanes
