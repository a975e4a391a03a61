#pragma once

#include <cstddef>
#include <cstdint>

// The codec's two inner loops, each with a plain reference beside the fast version; tests hold
// the two to each other.
namespace config::kernels {

inline constexpr std::uint8_t kCarriageReturn = 0x0D;
inline constexpr std::uint8_t kLineFeed = 0x0A;
// From this carriage return on, the stored form complements every byte but line breaks.
inline constexpr std::size_t kPlainCarriageReturns = 3;

// Flips `count` bytes from `in` to `out` (which may be the same buffer), given how many carriage
// returns came before them; returns that count after them, capped at kPlainCarriageReturns.
std::size_t FlipReference(const std::uint8_t* in, std::size_t count, std::uint8_t* out,
                          std::size_t carriage_returns_before);
std::size_t Flip(const std::uint8_t* in, std::size_t count, std::uint8_t* out,
                 std::size_t carriage_returns_before);

// How many code units LineBreakMask looks at.
inline constexpr std::size_t kMaskWidth = 64;

// Bit i is set when units[i] is CR, LF or NUL; looks at min(count, kMaskWidth) units.
std::uint64_t LineBreakMaskReference(const char16_t* units, std::size_t count);
std::uint64_t LineBreakMask(const char16_t* units, std::size_t count);

}  // namespace config::kernels
