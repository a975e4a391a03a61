#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whether a path reads as it is when an administrator reads it in a password prompt: well-formed
// UTF-8 without control, format, line or paragraph separator characters (Unicode's Cc, Cf, Zl and
// Zp), any of which can hide part of a path or make it look like another. Plain C++, shared with
// the administrator's save helper.
namespace platform {

// Empty for a plain path; otherwise what makes it not plain, in words: "U+202E", or "the byte
// 0xFF, which is not UTF-8".
std::optional<std::string> FirstUnplainCharacter(std::string_view path);

}  // namespace platform
