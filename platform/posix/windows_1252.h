#pragma once

#include <cstddef>
#include <cstdint>

// Windows-1252, the ANSI code page of western Windows installations, where the game's files come
// from. Every byte becomes one UTF-16 code unit; the five bytes that 1252 leaves undefined become
// the C1 control of the same value, as Windows' own conversion does. A character outside the code
// page becomes its best fit, as Windows' has it, or else '?', a surrogate pair counting as one
// character.
//
// Each conversion has a plain reference beside the fast one; tests hold the two to each other.
namespace platform::windows_1252 {

// `units` has room for `count` code units; returns nothing since each byte yields one unit.
void DecodeReference(const std::uint8_t* bytes, std::size_t count, char16_t* units);
void Decode(const std::uint8_t* bytes, std::size_t count, char16_t* units);

// `bytes` has room for `count` bytes; returns how many were written.
std::size_t EncodeReference(const char16_t* units, std::size_t count, std::uint8_t* bytes);
std::size_t Encode(const char16_t* units, std::size_t count, std::uint8_t* bytes);

}  // namespace platform::windows_1252
