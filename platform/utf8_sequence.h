#pragma once

#include <cstddef>
#include <string_view>

// The one reading of UTF-8 sequences and of UTF-16 surrogates, for every part that decodes text,
// the administrator's save helper included. Overlong forms, surrogates and code points past
// U+10FFFF are not well-formed UTF-8.
namespace platform {

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr bool IsSurrogate(char32_t unit) { return IsHighSurrogate(unit) || IsLowSurrogate(unit); }

// The length in bytes of the well-formed sequence that starts at `at`, its code point in
// `code_point`; 0 when none starts there.
std::size_t DecodeUtf8At(std::string_view text, std::size_t at, char32_t& code_point);

}  // namespace platform
