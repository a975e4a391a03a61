#pragma once

#include <windows.h>

namespace platform::win32 {

// A function of a system DLL, looked up when it is first needed: null where the system lacks it, so
// that the program runs on older systems and under Wine, doing without what only newer versions
// have. Also for DLLs that are costly to load and needed only by a later command, so that they do
// not slow the start. Only the system's own folder is searched, never the program's or the current
// one.
template <typename Function>
Function SystemFunction(const wchar_t* dll, const char* name) {
    HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace platform::win32
