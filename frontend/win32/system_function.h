#pragma once

#include <windows.h>

namespace win32ui {

// A function of a system DLL that only newer Windows versions have: null where it is missing, so
// that the program runs on older systems and under Wine, doing without it.
template <typename Function>
Function SystemFunction(const wchar_t* dll, const char* name) {
    HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace win32ui
