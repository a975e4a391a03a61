#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The system's file-open dialog as the editor uses it: no filter, no title, no read-only box,
// resizable, any name accepted (a missing file is the read's to report), and opened again with
// the path confirmed last.
class TOpenDialog {
public:
    // The chosen file's full path, or nothing when the user cancelled.
    std::optional<std::wstring> Execute(HWND owner);
    // A file handed to the editor from outside counts as the one confirmed last.
    void Remember(const std::wstring& path) { file_name_ = path; }

private:
    std::wstring file_name_;  // the path confirmed last
};
