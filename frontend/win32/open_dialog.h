#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The system's file-open dialog as the editor uses it: no filter, no title, no read-only box,
// resizable, any name accepted (a missing file is the read's to report).
class TOpenDialog {
public:
    // The chosen file's full path, or nothing when the user cancelled; the dialog opens on
    // `file_name`.
    std::optional<std::wstring> Execute(HWND owner, const std::wstring& file_name);
};
