/*
 * Fills a WNDCLASSEXW for the program's own module and registers it; cbSize must be set for the
 * system to accept the structure, and a zero atom means failure.
 */
#include "frontend/win32/window_class.h"

namespace win32ui {

bool RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HICON icon, HICON small_icon) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hIcon = icon;
    window_class.hIconSm = small_icon;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = name;
    return RegisterClassExW(&window_class) != 0;
}

}  // namespace win32ui
