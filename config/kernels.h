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

// Index of the first CR, LF or NUL among `count` code units, or `count` when there is none.
std::size_t FindLineEndReference(const char16_t* units, std::size_t count);
std::size_t FindLineEnd(const char16_t* units, std::size_t count);

}  // namespace config::kernels
