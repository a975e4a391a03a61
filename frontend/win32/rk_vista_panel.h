#pragma once

#include <windows.h>

#include <optional>

#include "frontend/win32/window_class.h"
#include "look/glass_paint.h"

// The bar above the text area: grey glass with a tint running across its width, inside a thin
// frame. It paints every pixel itself, off the screen, and puts the picture up in one operation;
// the window's style never reaches it.
class TrkVistaPanel {
public:
    TrkVistaPanel() = default;
    TrkVistaPanel(const TrkVistaPanel&) = delete;
    TrkVistaPanel& operator=(const TrkVistaPanel&) = delete;

    void Create(HWND parent, const look::PanelLook& look);
    HWND Handle() const { return handle_; }

    // The bar's own picture at its current size, for what is drawn over it.
    const look::PixelImage& Picture();

private:
    friend LRESULT CALLBACK win32ui::OwnedWindowProcedure<TrkVistaPanel>(HWND, UINT, WPARAM,
                                                                         LPARAM);
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
    void Paint();

    HWND handle_ = nullptr;
    look::PanelLook look_;
    std::optional<look::PixelImage> picture_;
};
