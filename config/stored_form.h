#pragma once

#include <cstddef>
#include <cstdint>

// The rules of system.cfg's stored form that more than one part of the program must agree on.
namespace config {

// The file's header: its first lines, which hold no settings and are stored plain. The stored
// form complements every byte from the carriage return that ends the header on.
inline constexpr std::size_t kHeaderLines = 3;

inline constexpr std::uint8_t kCarriageReturn = 0x0D;
inline constexpr std::uint8_t kLineFeed = 0x0A;

}  // namespace config
