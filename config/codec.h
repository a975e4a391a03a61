#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "config/line_list.h"
#include "platform/bytes.h"
#include "platform/code_page.h"

// The stored form of system.cfg: the text in a code page, every byte from the third carriage
// return on complemented, line breaks excepted. Text and bytes convert through the code page
// given. Pure computation; none of these fails.
namespace config {

// One operation for both directions: output byte i depends on input byte i and on how many
// carriage returns the input holds up to and including it.
platform::Bytes FlipConfigBytes(std::span<const std::uint8_t> bytes);

// Split as SplitLines does: CR LF, a lone CR and a lone LF each end a line; the first NUL ends
// the list.
LineList DecodeConfigLines(std::span<const std::uint8_t> stored, platform::CodePage code_page);

// The same; `cut_line` is the number, counted from 1, of the line in which a NUL ended the list
// early, and empty when the whole text was decoded.
LineList DecodeConfigLines(std::span<const std::uint8_t> stored,
                           std::optional<std::size_t>& cut_line, platform::CodePage code_page);

// Every line is followed by CR LF, the last one included.
platform::Bytes EncodeConfigLines(const LineList& lines, platform::CodePage code_page);

}  // namespace config
