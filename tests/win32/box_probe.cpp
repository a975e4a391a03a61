/*
 * Helpers for tests that inspect dialog boxes this thread opens, from inside their modal loop.
 * NextBox registers itself as the current instance and starts a 20 ms thread timer. Each tick
 * looks for a visible #32770 dialog among this thread's windows and hands the first one found,
 * once, to the stored action. The action can read the box with TextOf, CutTexts and ButtonsOf and
 * dismiss it with PostKey. Because the timer is a thread timer, ticks arrive through the box's own
 * message loop while the call that showed it is still blocked.
 */
#include "win32/box_probe.h"

#include <optional>
#include <utility>

#include "platform/win32/wide_text.h"

namespace win32test {
namespace {

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    // Class names past 63 characters are cut, which the short names compared here never reach.
    GetClassNameW(window, name, 64);
    return name;
}

// How a static control or a button lays out its text, as DrawTextW's flags.
std::optional<UINT> TextFormatOf(HWND control) {
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    const std::wstring kind = ClassOf(control);
    // Compared by ordinal, ignoring case, as window class names are.
    if (CompareStringOrdinal(kind.c_str(), -1, L"Static", -1, TRUE) == CSTR_EQUAL) {
        const LONG_PTR type = style & SS_TYPEMASK;
        if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT) {
            return std::nullopt;  // an icon or a picture
        }
        // Follows how a static text control draws: words wrap, breaks follow edit-control rules,
        // tabs expand, and & is a prefix unless SS_NOPREFIX is set.
        return DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS |
               ((style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0);
    }
    if (CompareStringOrdinal(kind.c_str(), -1, L"Button", -1, TRUE) == CSTR_EQUAL) {
        return (style & BS_MULTILINE) != 0 ? UINT{DT_WORDBREAK} : UINT{DT_SINGLELINE};
    }
    return std::nullopt;
}

}  // namespace

std::wstring TextOf(HWND window) {
    // Room for the length plus the terminating NUL, then cut to the count GetWindowTextW reports
    // copying.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::vector<std::string> CutTexts(HWND window) {
    std::vector<std::string> cut;
    for (HWND control = GetWindow(window, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        const std::optional<UINT> format = TextFormatOf(control);
        const std::wstring text = TextOf(control);
        if (!format || text.empty()) {
            continue;
        }
        RECT room{};
        GetClientRect(control, &room);
        // Only button formats are single-line here, so the room shrinks by the edge width plus one
        // on each side. With an edge of 2, a 75-wide button leaves 69.
        if ((*format & DT_SINGLELINE) != 0) {
            const int frame = GetSystemMetrics(SM_CXEDGE) + 1;
            InflateRect(&room, -frame, -frame);
        }
        HDC dc = GetDC(control);
        // Without the control's font selected, DrawTextW would measure in the DC's default font.
        // The old font is restored before the DC is released.
        HGDIOBJ old_font =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
        // With DT_CALCRECT and the width fixed, DrawTextW sets the height the text needs. A word
        // wider than the room pushes right past that width.
        RECT needed{0, 0, room.right - room.left, 0};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed, *format | DT_CALCRECT);
        SelectObject(dc, old_font);
        ReleaseDC(control, dc);
        if (needed.right > room.right - room.left || needed.bottom > room.bottom - room.top) {
            cut.push_back(platform::win32::Utf8(text) + ": needs " + std::to_string(needed.right) +
                          "x" + std::to_string(needed.bottom) + ", has " +
                          std::to_string(room.right - room.left) + "x" +
                          std::to_string(room.bottom - room.top));
        }
    }
    return cut;
}

void PostKey(HWND box, UINT message, WPARAM key) {
    HWND focus = GetFocus();
    // Posted to the focused control, as the keyboard would. For WM_SYSCHAR, lParam sets bit 29,
    // meaning Alt is held.
    PostMessageW(focus != nullptr ? focus : box, message, key, message == WM_SYSCHAR ? 1 << 29 : 1);
}

std::vector<HWND> ButtonsOf(HWND box) {
    std::vector<HWND> buttons;
    for (HWND control = GetWindow(box, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        if (ClassOf(control) == L"Button") {
            buttons.push_back(control);
        }
    }
    return buttons;
}

NextBox::NextBox(std::function<void(HWND box)> act) : act_(std::move(act)) {
    current_ = this;
    // A null window makes this a thread timer, so OnTimer runs from any message loop of this
    // thread, a box's modal loop included.
    timer_ = SetTimer(nullptr, 0, 20, OnTimer);
}

NextBox::~NextBox() {
    KillTimer(nullptr, timer_);
    // A tick that still arrives afterwards finds current_ null and returns.
    current_ = nullptr;
}

void CALLBACK NextBox::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = nullptr;
    // The lambda captures nothing, so it converts to the function pointer EnumThreadWindows takes.
    // The found window comes back through the LPARAM, and FALSE stops the walk.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            if (ClassOf(window) == L"#32770" && IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(found) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&box));
    // Ticks continue after the action. A tick with no box visible yet just waits for the next one.
    if (box == nullptr || current_ == nullptr || current_->done_) {
        return;
    }
    // Set before act_ runs, so a tick delivered while act_ is still running does not start it
    // again.
    current_->done_ = true;
    current_->act_(box);
}

}  // namespace win32test
