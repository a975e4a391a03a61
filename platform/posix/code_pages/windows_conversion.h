#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/bytes.h"
#include "platform/posix/code_pages/code_page_table.h"

// Windows' ANSI code pages converted as Windows' MultiByteToWideChar and WideCharToMultiByte do
// with no flags: a byte or pair the code page leaves undefined still becomes a character, a
// character it lacks becomes its best fit or the code page's stand-in, and a surrogate pair is one
// character, so one stand-in. Linear in the length of the text.
namespace platform::code_pages {

// nullptr when the build made no tables for code page `number`.
const CodePageTable* FindCodePageTable(unsigned number);

// How many of the bytes, from the first, make whole characters: a lead byte at the end waits for
// its trail byte.
std::size_t WholeCharactersLength(const CodePageTable& table, std::span<const std::uint8_t> bytes);

void AppendDecoded(const CodePageTable& table, std::span<const std::uint8_t> bytes,
                   Utf16Buffer& text);

void AppendEncoded(const CodePageTable& table, std::u16string_view text, Bytes& bytes);

// The bytes of one code unit, the first in the high half when there are two.
inline std::uint16_t EncodedUnit(const CodePageTable& table, char16_t unit) {
    return table.encode[table.encode_blocks[unit >> 8] + (unit & 0xFFu)];
}

}  // namespace platform::code_pages
