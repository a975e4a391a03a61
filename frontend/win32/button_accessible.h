#pragma once

#include <windows.h>

#include <optional>

namespace win32ui {

// The answer to a screen reader's WM_GETOBJECT for one of the program's own push buttons: its
// client area as a push button named by its caption (the window text), unavailable while
// disabled, never a stop of the keyboard, whose default action "Press" is a click (BM_CLICK).
// The rest comes from the system's standard object for a window. Nothing when the request is for
// another object or the system lacks the means, and the window procedure then hands it on.
std::optional<LRESULT> AnswerButtonObjectRequest(HWND button, WPARAM wparam, LPARAM lparam);

}  // namespace win32ui
