/*
 * Makes real Win32 top-level windows for the tests on Windows. One window class, using the default
 * window procedure, is registered when the desktop is made. Every window created is remembered, so
 * that the desktop's destructor destroys any the test left behind. Windows are shown and raised
 * without being activated, so a test does not take the focus.
 */
#include <windows.h>

#include <algorithm>
#include <vector>

#include "support/test_windows.h"

namespace test_support {
namespace {

constexpr const wchar_t* kWindowClass = L"SyseditorTestWindow";

std::wstring Wide(const std::string& utf8) {
    // UTF-8 never needs more UTF-16 units than it has bytes, so this buffer is large enough. A
    // failed conversion returns 0, which leaves the title empty.
    std::wstring wide(utf8.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(std::max(length, 0)));
    return wide;
}

HWND Hwnd(platform::WindowHandle window) { return reinterpret_cast<HWND>(window); }

}  // namespace

// The windows belong to this thread, which is the test's only one.
struct TestWindows::Desktop {
    Desktop() {
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = DefWindowProcW;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = kWindowClass;
        // A class still registered by an earlier Desktop in the same process counts as registered
        // too, so the second desktop is also open.
        registered =
            RegisterClassW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }
    ~Desktop() {
        for (HWND window : windows) {
            DestroyWindow(window);
        }
    }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    bool registered = false;
    std::vector<HWND> windows;
};

TestWindows::TestWindows() : desktop_(std::make_unique<Desktop>()) {}
TestWindows::~TestWindows() = default;

bool TestWindows::IsOpen() const { return desktop_->registered; }

platform::WindowHandle TestWindows::Create(const std::string& title, bool hidden) {
    HWND window = CreateWindowExW(0, kWindowClass, Wide(title).c_str(), WS_OVERLAPPEDWINDOW, 0, 0,
                                  100, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hidden) {
        ShowWindow(window, SW_SHOWNOACTIVATE);
    }
    desktop_->windows.push_back(window);
    const auto handle = reinterpret_cast<platform::WindowHandle>(window);
    Raise(handle);
    return handle;
}

void TestWindows::Raise(platform::WindowHandle window) {
    SetWindowPos(Hwnd(window), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TestWindows::Destroy(platform::WindowHandle window) {
    DestroyWindow(Hwnd(window));
    std::erase(desktop_->windows, Hwnd(window));
}

}  // namespace test_support
