#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// UTF-8, the text form of syscfg's input and output, and UTF-16, the form of the line list.
namespace cli {

// nullopt for text that is not well-formed UTF-8; `bad_offset` then holds the first bad byte's
// offset. Overlong forms, surrogates and code points past U+10FFFF are not well-formed.
std::optional<std::u16string> Utf16FromUtf8(std::string_view text, std::size_t& bad_offset);

// A lone surrogate, which no decoded file holds, becomes U+FFFD.
void AppendUtf8(std::u16string_view text, std::string& utf8);

}  // namespace cli
