#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whether a path reads as it is when an administrator reads it in a password prompt: well-formed
// UTF-8 without control, format, line or paragraph separator characters (Unicode's Cc, Cf, Zl and
// Zp), any of which can hide part of a path or make it look like another. Plain C++, shared with
// the administrator's save helper.
namespace platform {

// What first makes a path not plain: a character that would not read as it is, or a byte that
// starts no well-formed UTF-8 sequence.
struct UnplainCharacter {
    // The character's code point, or the byte when `not_utf8`.
    char32_t code = 0;
    bool not_utf8 = false;

    bool operator==(const UnplainCharacter&) const = default;
};

// Empty for a plain path.
std::optional<UnplainCharacter> FirstUnplainCharacter(std::string_view path);

}  // namespace platform
