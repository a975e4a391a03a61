#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/error.h"

// syscfg's standard streams. Text is UTF-8; a Windows console shows it as such, and everywhere
// else the bytes pass unchanged, line breaks included.
namespace cli {

// How this platform's text files end their lines.
std::string_view LineBreak();

// `bytes` is UTF-8 text when `is_text`, else bytes in the code page, never converted.
platform::ErrorCode WriteStandardOutput(std::string_view bytes, bool is_text);

void WriteStandardError(std::string_view text);

// Everything up to the end of input, but no more than `limit` + 1 bytes: more than `limit` bytes
// in `bytes` tells that the input goes on beyond the limit. Typed into a Windows console, it
// arrives as UTF-8.
platform::ErrorCode ReadStandardInput(std::string& bytes, bool is_text, std::size_t limit);

}  // namespace cli
