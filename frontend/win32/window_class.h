#pragma once

#include <windows.h>

namespace win32ui {

// Registers one of the program's own classes of windows, with the arrow pointer; the icons only
// matter for a top-level window. True when the system took it.
bool RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HICON icon = nullptr,
                         HICON small_icon = nullptr);

// The procedure of a class of windows each made for one object of type Owner, passed as the
// creation parameter: from the window's first message on, the object is kept with the window and
// knows it as its handle_ until the window's end, and it is handed every other message. Owner makes
// this procedure its friend.
template <class Owner>
LRESULT CALLBACK OwnedWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        owner->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (owner == nullptr) {
        return DefWindowProcW(window, message, wparam, lparam);
    }
    if (message == WM_NCDESTROY) {
        // The window's last message: the object may outlive it, and no longer knows it.
        owner->handle_ = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wparam, lparam);
    }
    return owner->Handle(message, wparam, lparam);
}

}  // namespace win32ui
