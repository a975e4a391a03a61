#pragma once

#include <string>
#include <string_view>

#include "config/line_list.h"

// The text area's content and the editor's lines: the EDIT control ends each line with CR LF.
namespace win32ui {

// Each line followed by a line break.
std::wstring MemoText(const config::LineList& lines);

// Split as a decoded file is, so that what is saved comes back line for line on the next Load:
// the empty line after a final line break is none, and a lone LF or CR, as pasted text may bring,
// ends a line as well.
config::LineList MemoLines(std::wstring_view text);

}  // namespace win32ui
