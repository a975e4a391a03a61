/*
 * Runs the bar window, which paints itself from a cached picture of its client size. Picture
 * builds the cache, or rebuilds it when the size has changed. The bar's own Paint and each button
 * painted over it read that same picture, so the gradient runs on unbroken behind the buttons.
 */
#include "frontend/win32/rk_vista_panel.h"

#include "frontend/win32/pixel_blit.h"

namespace {

constexpr const wchar_t* kClassName = L"TrkVistaPanel";

}  // namespace

void TrkVistaPanel::Create(HWND parent, const look::PanelLook& look) {
    look_ = look;
    // Registered on the first Create only; later panels reuse the class.
    static const bool registered =
        win32ui::RegisterWindowClass(kClassName, win32ui::OwnedWindowProcedure<TrkVistaPanel>);
    static_cast<void>(registered);
    CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, parent,
                    nullptr, GetModuleHandleW(nullptr), this);
}

const look::PixelImage& TrkVistaPanel::Picture() {
    RECT client{};
    GetClientRect(handle_, &client);
    // Painted again only when missing or when the client size differs, so repeated paints reuse
    // the same pixels.
    if (!picture_ || picture_->width() != client.right || picture_->height() != client.bottom) {
        picture_.emplace(client.right, client.bottom);
        look::PaintPanel(*picture_, look_);
    }
    return *picture_;
}

LRESULT TrkVistaPanel::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // every pixel is painted
        case WM_PAINT:
            Paint();
            return 0;
        case WM_SIZE:
            // The tint spans the whole width, so the buttons' background changes with it too.
            RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_NOERASE);
            return 0;
        default:
            return DefWindowProcW(handle_, message, wparam, lparam);
    }
}

void TrkVistaPanel::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle_, &paint);
    // Picture first brings the cache up to date, so a paint after a resize shows the new size.
    win32ui::PutPixels(dc, Picture());
    EndPaint(handle_, &paint);
}
