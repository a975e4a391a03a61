#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/bytes.h"

// The one code page through which the config file's bytes become text and text becomes bytes.
// Neither direction fails: bytes the code page leaves undefined still become characters, and a
// character it cannot carry becomes the platform's stand-in.
namespace platform {

// How many of the bytes, from the first, make whole characters: where text in the code page may
// be cut into pieces that convert one by one as the whole would.
std::size_t WholeCharactersLength(std::span<const std::uint8_t> bytes);

void AppendAnsiAsUnicode(std::span<const std::uint8_t> bytes, Utf16Buffer& text);

void AppendUnicodeAsAnsi(std::u16string_view text, Bytes& bytes);

}  // namespace platform
