#pragma once

#include <cstddef>
#include <optional>

#include "config/line_list.h"
#include "platform/code_page.h"

namespace config {

// The number, from 1, of the first line that the stored form would not give back as it is: one
// with a character the code page cannot carry, a line break inside it, or, from the fourth line
// on, a character whose code-page byte the format turns into a line break. nullopt when every
// line comes back unchanged. Writing such lines would silently store something else.
std::optional<std::size_t> FirstLineNotStorable(
    const LineList& lines, platform::CodePage code_page = platform::AnsiCodePage());

}  // namespace config
