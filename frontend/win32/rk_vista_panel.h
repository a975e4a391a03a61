#pragma once

#include <windows.h>

#include <optional>

#include "editor/glass_paint.h"
#include "frontend/win32/window_class.h"

// The bar above the text area: grey glass with a tint running across its width, inside a thin
// frame. It paints every pixel itself, off the screen, and puts the picture up in one operation;
// the window's style never reaches it.
class TrkVistaPanel {
public:
    TrkVistaPanel() = default;
    TrkVistaPanel(const TrkVistaPanel&) = delete;
    TrkVistaPanel& operator=(const TrkVistaPanel&) = delete;

    void Create(HWND parent, const editor::glass::PanelLook& look);
    HWND Handle() const { return handle_; }

    // The bar's own picture at its current size, for what is drawn over it.
    const editor::glass::PixelImage& Picture();

private:
    friend LRESULT CALLBACK win32ui::OwnedWindowProcedure<TrkVistaPanel>(HWND, UINT, WPARAM,
                                                                         LPARAM);
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
    void Paint();

    HWND handle_ = nullptr;
    editor::glass::PanelLook look_;
    std::optional<editor::glass::PixelImage> picture_;
};
