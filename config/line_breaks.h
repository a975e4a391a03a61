#pragma once

#include <cstddef>
#include <optional>

#include "config/line_list.h"
#include "platform/bytes.h"

// Where text breaks into lines, for every text that becomes a line list: a decoded file, text
// piped into syscfg or edited in a text editor, the window's text area.
namespace config {

// CR LF, a lone CR and a lone LF each end a line; a break at the very end adds no empty last
// line, and a last line without one is a line all the same. The first NUL ends the list: it and
// everything after it are dropped. `cut_line` is the number, counted from 1, of the line in which
// a NUL ended the list early, and empty when the whole text was split.
LineList SplitLines(platform::Utf16Buffer text, std::optional<std::size_t>& cut_line);

// The same line breaks, for text a person wrote (in the window's text area, a text editor, a
// pipe), where a NUL stays in its line: nothing written is dropped.
LineList SplitWrittenText(platform::Utf16Buffer text);

}  // namespace config
