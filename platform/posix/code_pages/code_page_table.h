#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// One of Windows' ANSI code pages as tables, made at build time (make_code_page_tables.cpp) from
// the C library's converter and the places where Windows differs from it.
namespace platform::code_pages {

struct CodePageTable {
    unsigned number;
    // Whether any byte leads a pair.
    bool double_byte;
    // What a lead byte becomes when no byte, or a NUL, follows it.
    char16_t lone_lead;
    // The character of each byte that leads no pair.
    const char16_t* bytes;
    // Per byte: 0 when it leads no pair, else 1 + the row of `pairs` its pairs are in.
    const std::uint8_t* lead_rows;
    // 256 characters per lead byte, one per trail byte.
    const char16_t* pairs;
    // Per UTF-16 code unit: its bytes, the first in the high half when there are two. 256 blocks
    // of 256 units; `encode_blocks` says where each block's entries start in `encode`.
    const std::uint32_t* encode_blocks;
    const std::uint16_t* encode;
};

// Every code page the build made tables for.
std::span<const CodePageTable> CodePageTables();

}  // namespace platform::code_pages
