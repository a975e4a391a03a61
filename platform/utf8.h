#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"

// UTF-8, the form of text outside the program (syscfg's input and output, window titles on X11),
// and UTF-16, the form of the line list. Overlong forms, surrogates and code points past U+10FFFF
// are not well-formed UTF-8.
namespace platform {

// nullopt for text that is not well-formed UTF-8; `bad_offset` then holds the first bad byte's
// offset. The buffer has room for one more code unit.
std::optional<Utf16Buffer> Utf16FromUtf8(std::string_view text, std::size_t& bad_offset);

// Each byte that starts no well-formed sequence becomes U+FFFD, as a window manager shows it.
std::u16string Utf16FromUtf8WithStandIns(std::string_view text);

// A lone surrogate, which no decoded file holds, becomes U+FFFD.
void AppendUtf8(std::u16string_view text, std::string& utf8);

}  // namespace platform
