/*
 * Runs a mouse-only button window that paints itself over its panel's picture. Mouse messages turn
 * into pointer changes for look::NextButtonState. SetVisualState stores the result in state_ and
 * repaints at once when it differs. Paint copies the part of the panel's picture that lies beneath
 * the button, paints the face and caption for VisualState, and puts the result up in one
 * operation. Create has to come before any painting, since it sets panel_, which Paint reads. It
 * also registers the window class, once per process.
 */
#include "frontend/win32/rk_glass_button.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "frontend/win32/button_accessible.h"
#include "frontend/win32/dpi.h"
#include "frontend/win32/haloed_caption.h"
#include "frontend/win32/pixel_blit.h"
#include "frontend/win32/rk_vista_panel.h"
#include "look/glass_button_states.h"
#include "look/haloed_caption.h"

using look::ButtonState;

namespace {

// Registered on the first Create and shared by every button after it.
constexpr const wchar_t* kClassName = L"TrkGlassButton";

}  // namespace

void TrkGlassButton::Create(TrkVistaPanel& panel, const std::wstring& caption,
                            ClickHandler on_click) {
    panel_ = &panel;
    caption_ = caption;
    on_click_ = std::move(on_click);
    // The function-local static runs the registration on the first Create only; later buttons
    // reuse the class.
    static const bool registered =
        win32ui::RegisterWindowClass(kClassName, win32ui::OwnedWindowProcedure<TrkGlassButton>);
    static_cast<void>(registered);
    // The size starts at zero; the owner places and sizes the button later with MoveWindow. This
    // object goes as the creation data for the window procedure given at registration.
    CreateWindowExW(0, kClassName, caption.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                    panel.Handle(), nullptr, GetModuleHandleW(nullptr), this);
}

void TrkGlassButton::SetFont(HFONT font) {
    // The button keeps only the handle, so the caller must keep the font alive while the button
    // paints with it.
    font_ = font;
    // FALSE skips erasing, because Paint covers every pixel anyway.
    InvalidateRect(handle_, nullptr, FALSE);
}

// Measures the caption in font_ on the screen's device context and puts the old font back before
// releasing it. Example: a scaled look width of 120, a caption 100 pixels wide and a scaled inset
// of 12 give max(120, 100 + 24) = 124.
int TrkGlassButton::WidthFor(int look_width, int dpi) const {
    HDC screen = GetDC(nullptr);
    HGDIOBJ old_font = SelectObject(screen, font_);
    SIZE caption{};
    GetTextExtentPoint32W(screen, caption_.c_str(), static_cast<int>(caption_.size()), &caption);
    SelectObject(screen, old_font);
    ReleaseDC(nullptr, screen);
    return std::max(win32ui::Scale(look_width, dpi),
                    static_cast<int>(caption.cx) + 2 * win32ui::Scale(look_.caption_inset, dpi));
}

ButtonState TrkGlassButton::VisualState() const {
    // Disabled comes from the window's enabled flag at each call, not from state_.
    return IsWindowEnabled(handle_) ? state_ : ButtonState::Disabled;
}

LRESULT TrkGlassButton::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // every pixel is painted
        case WM_GETFONT:
            // Other code asking the window for its font gets the one the caption is painted with.
            return reinterpret_cast<LRESULT>(font_);
        case WM_PAINT:
            Paint();
            return 0;
        case WM_MOUSEACTIVATE:
            // A click activates the window, as anywhere in it, but leaves the focus alone.
            return MA_ACTIVATE;
        case WM_SETFOCUS:
            // Never the focus: hand it back to where it came from.
            if (const auto previous = reinterpret_cast<HWND>(wparam);
                previous != nullptr && IsWindow(previous)) {
                // IsWindow guards against a window destroyed since it gave up the focus.
                SetFocus(previous);
            }
            return 0;
        case WM_MOUSEMOVE:
            MouseMoved(wparam, lparam);
            return 0;
        case WM_MOUSELEAVE:
            // The system ends leave tracking when it sends WM_MOUSELEAVE, so the next move has to
            // ask again.
            tracking_leave_ = false;
            // While a press holds the capture, leaving changes nothing here; the moves that arrive
            // under capture set the look instead.
            if (GetCapture() != handle_) {
                SetVisualState(look::NextButtonState(look::PointerChange::Left, {}));
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // Capture keeps moves and the release coming even off the button. A double click
            // counts as a second press.
            SetCapture(handle_);
            SetVisualState(look::NextButtonState(look::PointerChange::LeftPressed, {}));
            return 0;
        case WM_LBUTTONUP:
            MouseReleased(lparam);
            return 0;
        case WM_CAPTURECHANGED:
            // MouseReleased ignores a release without capture, so a press that loses its capture
            // is reset to Normal here.
            if (state_ == ButtonState::Pressed) {
                SetVisualState(ButtonState::Normal);
            }
            return 0;
        case WM_GETOBJECT:
            // The button's own answer to an accessibility request when there is one, the default
            // handling otherwise.
            if (const std::optional<LRESULT> answer =
                    win32ui::AnswerButtonObjectRequest(handle_, wparam, lparam)) {
                return *answer;
            }
            return DefWindowProcW(handle_, message, wparam, lparam);
        case BM_CLICK:
            // A screen reader's press: a click, which a disabled button ignores.
            if (IsWindowEnabled(handle_) && on_click_) {
                on_click_();
            }
            return 0;
        case WM_ENABLE:
            // Enabling or disabling drops any hover or press look; the repaint then shows what
            // VisualState now gives.
            state_ = ButtonState::Normal;
            InvalidateRect(handle_, nullptr, FALSE);
            return 0;
        default:
            return DefWindowProcW(handle_, message, wparam, lparam);
    }
}

// Repaints at once, and only when the look changes.
void TrkGlassButton::SetVisualState(ButtonState state) {
    if (state_ != state) {
        state_ = state;
        // RDW_UPDATENOW paints before returning, so hover and press show at once rather than when
        // the queue empties.
        RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE);
    }
}

bool TrkGlassButton::IsInside(LPARAM position) const {
    RECT client{};
    GetClientRect(handle_, &client);
    // GET_X_LPARAM and GET_Y_LPARAM keep the sign, so positions left of or above the button,
    // reported under capture, test as outside.
    const POINT point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    return PtInRect(&client, point) != 0;
}

void TrkGlassButton::MouseMoved(WPARAM keys, LPARAM position) {
    POINT screen{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    // Screen coordinates, so the match against released_at_ still holds when the button itself
    // moved under a resting pointer.
    ClientToScreen(handle_, &screen);
    // The system reports a move when windows change under a resting pointer; that is no move.
    if (released_at_ && released_at_->x == screen.x && released_at_->y == screen.y) {
        return;
    }
    // A real move: forget the release point so the hovered look can return.
    released_at_.reset();
    if (!tracking_leave_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, handle_, 0};
        // tracking_leave_ stays false if the request fails, so the next move asks again.
        tracking_leave_ = TrackMouseEvent(&track) != 0;
    }
    // Held after a press, the button gets the moves from anywhere.
    SetVisualState(look::NextButtonState(look::PointerChange::Moved,
                                         {IsInside(position), (keys & MK_LBUTTON) != 0}));
}

// After a click the normal look stays until the pointer moves again.
void TrkGlassButton::MouseReleased(LPARAM position) {
    // A release without capture had no press here, or the press lost its capture; it is neither a
    // click nor a change of look.
    if (GetCapture() != handle_) {
        return;
    }
    // Set before ReleaseCapture, which sends WM_CAPTURECHANGED; that handler only resets a Pressed
    // look.
    SetVisualState(look::NextButtonState(look::PointerChange::LeftReleased, {}));
    ReleaseCapture();
    POINT screen{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    ClientToScreen(handle_, &screen);
    released_at_ = screen;
    // Only a release inside counts: dragging off the button before letting go cancels the click.
    if (IsInside(position) && on_click_) {
        on_click_();
    }
}

// Builds the whole button off the screen at client size (bar beneath, face, haloed caption) and
// puts it up with one PutPixels call.
void TrkGlassButton::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle_, &paint);
    RECT client{};
    GetClientRect(handle_, &client);
    RECT place = client;
    // The client rectangle in the panel's coordinates says which part of the panel's picture lies
    // beneath.
    MapWindowPoints(handle_, panel_->Handle(), reinterpret_cast<POINT*>(&place), 2);
    look::PixelImage picture(client.right, client.bottom);
    // The bar beneath, so that its gradient runs on unbroken behind the button.
    look::CopyBarBeneath(panel_->Picture(), place.left, place.top, picture);
    // One state for the face, the caption colour and the caption shift, so they always agree.
    const ButtonState state = VisualState();
    look::PaintButton(picture, state, look_);
    win32ui::DrawHaloedCaption(picture, caption_,
                               {font_, look::CaptionColour(state, look_), look_.color_shadow,
                                look_.caption_inset, look::CaptionShift(state)});
    win32ui::PutPixels(dc, picture);
    EndPaint(handle_, &paint);
}
