#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>
#include <vector>

namespace win32ui {

// The files handed to the editor from outside its window, as full paths in UTF-8: those named on
// its command line (Explorer's "Open with" names one), given as wWinMain's arguments, and those
// dropped on it, the drop then ended.
std::vector<std::string> CommandLineFiles(const wchar_t* arguments);
std::vector<std::string> DroppedFiles(HDROP drop);

}  // namespace win32ui
