#include <windows.h>

#include <algorithm>

#include "cli/console.h"
#include "platform/win32/wide_text.h"

// The standard handles are used directly, never through the C runtime, so no text mode turns
// CR LF into anything else; a console gets UTF-16, which it shows whatever its code page.
namespace cli {
namespace {

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

// WriteConsoleW takes a bounded amount at a time on older systems.
constexpr std::size_t kConsoleChunk = 8192;
constexpr DWORD kFileChunk = 1u << 20;

platform::ErrorCode WriteToConsole(HANDLE handle, std::string_view text) {
    const std::wstring wide = platform::win32::Wide(text);
    std::wstring_view rest = wide;
    while (!rest.empty()) {
        DWORD written = 0;
        const DWORD count = static_cast<DWORD>(std::min(rest.size(), kConsoleChunk));
        if (!WriteConsoleW(handle, rest.data(), count, &written, nullptr) || written == 0) {
            return static_cast<platform::ErrorCode>(GetLastError());
        }
        rest.remove_prefix(written);
    }
    return 0;
}

platform::ErrorCode WriteBytes(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD count = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kFileChunk));
        if (!WriteFile(handle, bytes.data(), count, &written, nullptr)) {
            return static_cast<platform::ErrorCode>(GetLastError());
        }
        bytes.remove_prefix(written);
    }
    return 0;
}

platform::ErrorCode Write(DWORD which, std::string_view bytes, bool is_text) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return ERROR_INVALID_HANDLE;
    }
    return is_text && IsConsole(handle) ? WriteToConsole(handle, bytes) : WriteBytes(handle, bytes);
}

platform::ErrorCode ReadConsoleText(HANDLE handle, std::string& bytes) {
    std::wstring text;
    wchar_t chunk[4096];
    for (;;) {
        DWORD count = 0;
        if (!ReadConsoleW(handle, chunk, 4096, &count, nullptr)) {
            return static_cast<platform::ErrorCode>(GetLastError());
        }
        // Ctrl+Z at the start of a line ends console input, as it does for every Windows tool.
        const std::wstring_view got(chunk, count);
        const std::size_t end = got.find(L'\x1a');
        text.append(got.substr(0, end));
        if (count == 0 || end != std::wstring_view::npos) {
            break;
        }
    }
    bytes = platform::win32::Utf8(text);
    return 0;
}

}  // namespace

std::string_view LineBreak() { return "\r\n"; }

platform::ErrorCode WriteStandardOutput(std::string_view bytes, bool is_text) {
    return Write(STD_OUTPUT_HANDLE, bytes, is_text);
}

void WriteStandardError(std::string_view text) { Write(STD_ERROR_HANDLE, text, true); }

platform::ErrorCode ReadStandardInput(std::string& bytes, bool is_text, std::size_t limit) {
    bytes.clear();
    const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return 0;
    }
    if (is_text && IsConsole(handle)) {
        return ReadConsoleText(handle, bytes);
    }
    char chunk[1 << 16];
    for (;;) {
        DWORD count = 0;
        if (!ReadFile(handle, chunk, sizeof(chunk), &count, nullptr)) {
            const DWORD error = GetLastError();
            // The writing end of a pipe closing is the end of input, not a failure.
            return error == ERROR_BROKEN_PIPE ? 0 : static_cast<platform::ErrorCode>(error);
        }
        if (count == 0) {
            return 0;
        }
        bytes.append(chunk, std::min<std::size_t>(count, limit + 1 - bytes.size()));
        if (bytes.size() > limit) {
            return 0;
        }
    }
}

}  // namespace cli
