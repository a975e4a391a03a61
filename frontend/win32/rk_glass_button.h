#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "frontend/win32/window_class.h"
#include "look/glass_paint.h"

class TrkVistaPanel;

// A flat push button for the mouse only: its caption over the bar until the pointer moves over
// it, then a translucent glossy face with a soft outline. It never takes the keyboard focus, so
// clicking it leaves the focus where it was, and the window's style never reaches it.
class TrkGlassButton {
public:
    using ClickHandler = std::function<void()>;

    TrkGlassButton() = default;
    TrkGlassButton(const TrkGlassButton&) = delete;
    TrkGlassButton& operator=(const TrkGlassButton&) = delete;

    // A child of the bar, drawn over the bar's picture.
    void Create(TrkVistaPanel& panel, const std::wstring& caption, ClickHandler on_click);
    HWND Handle() const { return handle_; }

    // The caption's font; the button does not own it.
    void SetFont(HFONT font);
    // As wide as the look has it at `dpi`, or wider where the caption needs more room.
    int WidthFor(int look_width, int dpi) const;
    look::ButtonState VisualState() const;

private:
    friend LRESULT CALLBACK win32ui::OwnedWindowProcedure<TrkGlassButton>(HWND, UINT, WPARAM,
                                                                          LPARAM);
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
    void SetVisualState(look::ButtonState state);
    void MouseMoved(WPARAM keys, LPARAM position);
    void MouseReleased(LPARAM position);
    bool IsInside(LPARAM position) const;
    void Paint();

    HWND handle_ = nullptr;
    TrkVistaPanel* panel_ = nullptr;
    std::wstring caption_;
    ClickHandler on_click_;
    HFONT font_ = nullptr;
    look::ButtonLook look_;
    look::ButtonState state_ = look::ButtonState::Normal;
    bool tracking_leave_ = false;
    // Where the pointer was when the button was last released: the hovered look returns only
    // once it has moved from there.
    std::optional<POINT> released_at_;
};
