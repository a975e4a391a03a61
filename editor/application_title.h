#pragma once

#include <string>
#include <string_view>

namespace editor {

// The caption of every message box and of the error display: the program file's name without
// its folder ('/' and '\' both end a folder), cut before its first '.', every character after the
// first in lower case.
std::u16string ApplicationTitle(std::u16string_view program_path);

// Lower case of one UTF-16 unit for the letters of the Latin, Greek and Cyrillic alphabets that
// file names of players use; every other unit is left as it is.
char16_t LowerCaseLetter(char16_t unit);

}  // namespace editor
