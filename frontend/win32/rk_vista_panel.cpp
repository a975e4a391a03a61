#include "frontend/win32/rk_vista_panel.h"

#include <utility>

#include "frontend/win32/pixel_blit.h"

namespace {

constexpr const wchar_t* kClassName = L"TrkVistaPanel";

void RegisterClassOnce(WNDPROC procedure) {
    static const bool registered = [procedure] {
        WNDCLASSEXW window_class{};
        window_class.cbSize = sizeof window_class;
        window_class.lpfnWndProc = procedure;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        window_class.lpszClassName = kClassName;
        return RegisterClassExW(&window_class) != 0;
    }();
    static_cast<void>(registered);
}

}  // namespace

void TrkVistaPanel::Create(HWND parent, const editor::glass::PanelLook& look) {
    look_ = look;
    RegisterClassOnce(WindowProcedure);
    CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, parent,
                    nullptr, GetModuleHandleW(nullptr), this);
}

const editor::glass::PixelImage& TrkVistaPanel::Picture() {
    RECT client{};
    GetClientRect(handle_, &client);
    if (!picture_ || picture_->width() != client.right || picture_->height() != client.bottom) {
        picture_.emplace(client.right, client.bottom);
        editor::glass::PaintPanel(*picture_, look_);
    }
    return *picture_;
}

LRESULT CALLBACK TrkVistaPanel::WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                                LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* panel =
            static_cast<TrkVistaPanel*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        panel->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(panel));
    }
    auto* panel = reinterpret_cast<TrkVistaPanel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return panel != nullptr ? panel->Handle(message, wparam, lparam)
                            : DefWindowProcW(window, message, wparam, lparam);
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
        case WM_NCDESTROY: {
            HWND window = std::exchange(handle_, nullptr);
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            return DefWindowProcW(window, message, wparam, lparam);
        }
        default:
            return DefWindowProcW(handle_, message, wparam, lparam);
    }
}

void TrkVistaPanel::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle_, &paint);
    win32ui::PutPixels(dc, Picture());
    EndPaint(handle_, &paint);
}
