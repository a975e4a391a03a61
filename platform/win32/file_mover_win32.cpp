// windows.h must come first.
#include <windows.h>

#include <shellapi.h>

#include "platform/file_mover.h"
#include "platform/win32/system_function.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

WindowHandle& Owner() {
    static WindowHandle owner = kNoWindow;
    return owner;
}

// A list of one name for the shell: the path and two NULs.
std::wstring ShellList(const std::string& path) { return win32::Wide(path) + L'\0' + L'\0'; }

}  // namespace

void SetMoverOwnerWindow(WindowHandle window) { Owner() = window; }

// The shell moves a file of any name.
bool CanMoveWithElevation(const std::string&) { return true; }

// The shell asks for the rights the destination's folder needs and answers its own "replace?"
// question with yes; its progress and error windows stay on.
bool SystemMoveFile(const std::string& source, const std::string& destination) {
    const std::wstring from = ShellList(source);
    const std::wstring to = ShellList(destination);
    SHFILEOPSTRUCTW request{};
    request.hwnd = reinterpret_cast<HWND>(Owner());
    request.wFunc = FO_MOVE;
    request.pFrom = from.c_str();
    request.pTo = to.c_str();
    request.fFlags = FOF_NOCONFIRMATION;
    request.fAnyOperationsAborted = FALSE;
    // The shell is loaded on the first save that needs it, not at every start.
    static const auto shell_file_operation =
        win32::SystemFunction<decltype(&SHFileOperationW)>(L"shell32.dll", "SHFileOperationW");
    if (shell_file_operation == nullptr) {
        return false;
    }
    shell_file_operation(&request);
    return !request.fAnyOperationsAborted;
}

}  // namespace platform
