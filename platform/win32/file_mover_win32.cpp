// windows.h must come first.
#include <windows.h>

#include <shellapi.h>

#include "platform/file_mover.h"
#include "platform/save_helper_protocol.h"
#include "platform/win32/system_function.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

// The program that does the administrator's half of the move, beside the one running.
std::wstring ReplaceHelper() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    path.resize(path.find_last_of(L"\\/") + 1);
    return path + L"syseditor-replace.exe";
}

// Windows' paths hold no quotation marks, and these name files, so none ends in a backslash.
std::wstring Quoted(const std::string& path) { return L'"' + win32::Wide(path) + L'"'; }

// Starts the helper with the rights the system asks the user for and waits for it: its exit
// status, or kHelperFailed when it did not run (the user cancelled the prompt, say).
int RunHelperWithRights(const std::wstring& arguments, WindowHandle owner) {
    const std::wstring helper = ReplaceHelper();
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof(request);
    request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    request.hwnd = reinterpret_cast<HWND>(owner);
    request.lpVerb = L"runas";
    request.lpFile = helper.c_str();
    request.lpParameters = arguments.c_str();
    request.nShow = SW_HIDE;
    // The shell is loaded on the first save that needs it, not at every start.
    static const auto shell_execute =
        win32::SystemFunction<decltype(&ShellExecuteExW)>(L"shell32.dll", "ShellExecuteExW");
    if (shell_execute == nullptr || helper.empty() || !shell_execute(&request) ||
        request.hProcess == nullptr) {
        return kHelperFailed;
    }
    WaitForSingleObject(request.hProcess, INFINITE);
    DWORD status = kHelperFailed;
    if (!GetExitCodeProcess(request.hProcess, &status)) {
        status = kHelperFailed;
    }
    CloseHandle(request.hProcess);
    return static_cast<int>(status);
}

}  // namespace

// The helper replaces nothing but a file of that name, whatever the letters' case.
bool CanMoveWithElevation(const std::string& destination) {
    const std::size_t last_delimiter = destination.find_last_of("\\/");
    const std::wstring name = win32::Wide(
        last_delimiter == std::string::npos ? destination : destination.substr(last_delimiter + 1));
    const std::wstring replaced = win32::Wide(std::string(kHelperFileName));
    return CompareStringOrdinal(name.c_str(), -1, replaced.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The shell's own move would copy the file across drives and then delete it, so that a failure
// halfway could leave the config torn, and it cannot be told what it is to replace: a helper of
// ours, started with the rights the system asks the user for, compares the config with what the
// user read, copies the new file beside it under a name of its own and renames it over the config
// there. One request for rights covers it all. The source is this user's own to remove afterwards.
// Windows asks for the rights in a window of its own, whoever started the program.
FileMover SystemReplacingMove(RightsPrompt, WindowHandle owner) {
    return [owner](const std::string& source, const std::string& destination,
                   const ReplacedFile& expected) -> MoveOutcome {
        const MoveResult moved = MoveResultOfHelperStatus(
            RunHelperWithRights(Quoted(source) + L' ' + Quoted(destination) + L' ' +
                                    win32::Wide(ExpectedFileArgument(expected)),
                                owner));
        return moved == MoveResult::Moved && !DeleteFileW(win32::Wide(source).c_str())
                   ? MoveResult::NotMoved
                   : moved;
    };
}

}  // namespace platform
