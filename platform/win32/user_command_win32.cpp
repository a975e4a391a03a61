#include <windows.h>

#include <array>
#include <string_view>

#include "platform/user_command.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

// Quotes one argument so that the C runtime's parsing (CommandLineToArgvW's rules) gives it back
// unchanged, whatever characters it holds.
std::wstring QuotedArgument(std::wstring_view argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote, and the quote itself, are escaped; elsewhere they are plain.
        const std::size_t count = c == L'"' ? backslashes * 2 + 1 : backslashes;
        quoted.append(count, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

// Console programs in the same console get Ctrl+C too; the editor decides what it means.
class KeysGoToChild {
public:
    KeysGoToChild() { SetConsoleCtrlHandler(nullptr, TRUE); }
    ~KeysGoToChild() { SetConsoleCtrlHandler(nullptr, FALSE); }
    KeysGoToChild(const KeysGoToChild&) = delete;
    KeysGoToChild& operator=(const KeysGoToChild&) = delete;
};

}  // namespace

std::optional<std::string> EnvironmentVariable(const char* name) {
    const std::wstring wide_name = win32::Wide(name);
    const DWORD size = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
    if (size == 0) {
        return std::nullopt;
    }
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), value.data(), size);
    value.resize(length);
    return win32::Utf8(value);
}

// By its full path: a bare name would be looked for in the current folder first.
std::string DefaultTextEditor() {
    std::array<wchar_t, MAX_PATH> folder{};
    const UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length == 0 || length >= folder.size()) {
        return "notepad.exe";
    }
    // Appended piece by piece: GCC 12 at -O3 takes "literal" + string&& for an overlapping copy
    // (-Wrestrict), which stops the Release build.
    std::string notepad = "\"";
    notepad += win32::Utf8({folder.data(), length});
    notepad += "\\notepad.exe\"";
    return notepad;
}

// The command is the user's own command line, read as the system reads one; the argument is
// quoted on its own and appended.
CommandOutcome RunUserCommand(const std::string& command, const std::string& argument) {
    std::wstring line = win32::Wide(command) + L" " + QuotedArgument(win32::Wide(argument));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    CommandOutcome outcome;
    KeysGoToChild keys;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        outcome.start_error = static_cast<ErrorCode>(GetLastError());
        return outcome;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    if (!GetExitCodeProcess(process.hProcess, &status)) {
        outcome.start_error = static_cast<ErrorCode>(GetLastError());
    }
    CloseHandle(process.hProcess);
    outcome.succeeded = outcome.start_error == 0 && status == 0;
    outcome.exit_status = status;
    return outcome;
}

}  // namespace platform
