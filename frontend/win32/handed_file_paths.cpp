/*
 * Turns the file names handed to the editor, from its command line or from a drop, into full paths
 * in UTF-8. The shell32 functions are looked up by name on first need. Every name goes through
 * FullPath, which resolves relative names against the current directory.
 */
#include "frontend/win32/handed_file_paths.h"

#include <cwctype>

#include "platform/win32/system_function.h"
#include "platform/win32/wide_text.h"

namespace win32ui {

namespace {

std::string FullPath(const std::wstring& path) {
    // With no buffer the call returns the length needed, terminator included; the second call
    // returns the length copied without it, so the resize drops the terminator.
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) {
        // A name the system cannot resolve is kept as given.
        return platform::win32::Utf8(path);
    }
    std::wstring full(length, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), length, full.data(), nullptr));
    return platform::win32::Utf8(full);
}

}  // namespace

// The shell's DLL is loaded only when there is something to split, not at every start.
std::vector<std::string> CommandLineFiles(const wchar_t* arguments) {
    std::vector<std::string> files;
    // `arguments` only decides whether there is anything to split; the words come from
    // GetCommandLineW, which, unlike wWinMain's arguments, begins with the program.
    while (arguments != nullptr && std::iswspace(*arguments)) {
        ++arguments;
    }
    if (arguments == nullptr || *arguments == L'\0') {
        return files;
    }
    static const auto split = platform::win32::SystemFunction<decltype(&CommandLineToArgvW)>(
        L"shell32.dll", "CommandLineToArgvW");
    int count = 0;
    // A missing shell32 function or a failed split gives no files.
    wchar_t** words = split != nullptr ? split(GetCommandLineW(), &count) : nullptr;
    if (words == nullptr) {
        return files;
    }
    // The first word is the program.
    for (int i = 1; i < count; ++i) {
        files.push_back(FullPath(words[i]));
    }
    // The array from CommandLineToArgvW is one LocalAlloc block and is freed with LocalFree.
    LocalFree(words);
    return files;
}

std::vector<std::string> DroppedFiles(HDROP drop) {
    static const auto query = platform::win32::SystemFunction<decltype(&DragQueryFileW)>(
        L"shell32.dll", "DragQueryFileW");
    static const auto finish =
        platform::win32::SystemFunction<decltype(&DragFinish)>(L"shell32.dll", "DragFinish");
    std::vector<std::string> files;
    if (query == nullptr || finish == nullptr) {
        return files;
    }
    // Index 0xFFFFFFFF makes DragQueryFileW return the number of dropped files.
    const UINT count = query(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // With no buffer the call gives the name's length without the terminator; the extra unit
        // holds it, and the copied length then trims it.
        std::wstring path(query(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(query(drop, i, path.data(), static_cast<UINT>(path.size())));
        files.push_back(FullPath(path));
    }
    // DragFinish releases the drop, so `drop` must not be used after this.
    finish(drop);
    return files;
}

}  // namespace win32ui
