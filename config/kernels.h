#pragma once

#include <cstddef>
#include <cstdint>

#include "config/stored_form.h"

// The codec's two inner loops, each with a plain reference beside the fast version; tests hold
// the two to each other.
namespace config::kernels {

// Flips `count` bytes from `in` to `out` (which may be the same buffer), given how many carriage
// returns came before them; returns that count after them, capped at kHeaderLines.
std::size_t FlipReference(const std::uint8_t* in, std::size_t count, std::uint8_t* out,
                          std::size_t carriage_returns_before);
std::size_t Flip(const std::uint8_t* in, std::size_t count, std::uint8_t* out,
                 std::size_t carriage_returns_before);

// How many code units LineBreakMask looks at.
inline constexpr std::size_t kMaskWidth = 64;

// Bit i is set when units[i] is CR, LF or NUL; looks at min(count, kMaskWidth) units.
std::uint64_t LineBreakMaskReference(const char16_t* units, std::size_t count);
std::uint64_t LineBreakMask(const char16_t* units, std::size_t count);

// The offset of the first NUL among `count` units, or `count` when there is none.
std::size_t FindNulReference(const char16_t* units, std::size_t count);
std::size_t FindNul(const char16_t* units, std::size_t count);

}  // namespace config::kernels
