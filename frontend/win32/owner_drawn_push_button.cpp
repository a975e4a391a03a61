/*
 * Gives owner-drawn push buttons a hover state and paints them. TrackHover subclasses a button so
 * that mouse moves and leaves set or clear a window property. PaintPushButton, called from the
 * parent's WM_DRAWITEM, reads that property together with the item state, paints the face from the
 * look into an off-screen bitmap, writes the caption over it and copies the result at once.
 */
#include "frontend/win32/owner_drawn_push_button.h"

#include <commctrl.h>
#include <windowsx.h>

#include <string>

#include "frontend/win32/pixel_blit.h"
#include "frontend/win32/style_registry.h"
#include "look/push_button_paint.h"

namespace win32ui {
namespace {

// The property's presence means hovered; its value only has to be non-null.
constexpr const wchar_t* kHoveredProperty = L"SysEditorHovered";

bool IsHovered(HWND button) { return GetPropW(button, kHoveredProperty) != nullptr; }

void SetHovered(HWND button, bool hovered) {
    // Acting only on a change keeps repeated moves inside the button from repainting it.
    if (hovered == IsHovered(button)) {
        return;
    }
    if (hovered) {
        SetPropW(button, kHoveredProperty, reinterpret_cast<HANDLE>(1));
        // TME_LEAVE asks for a single WM_MOUSELEAVE, so it is asked again each time the button
        // becomes hovered.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, button, 0};
        TrackMouseEvent(&track);
    } else {
        RemovePropW(button, kHoveredProperty);
    }
    InvalidateRect(button, nullptr, FALSE);
}

constexpr UINT_PTR kHoverSubclassId = 1;

LRESULT CALLBACK HoverTrackingProcedure(HWND button, UINT message, WPARAM wparam, LPARAM lparam,
                                        UINT_PTR, DWORD_PTR) {
    switch (message) {
        case WM_MOUSEMOVE: {
            // While the button holds the mouse after a press, the moves come here from anywhere.
            RECT client{};
            GetClientRect(button, &client);
            const POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            SetHovered(button, PtInRect(&client, at) != FALSE);
            break;
        }
        case WM_MOUSELEAVE:
            SetHovered(button, false);
            break;
        case WM_NCDESTROY:
            // The property and the subclass are removed before the window is gone, as SetPropW
            // requires.
            RemovePropW(button, kHoveredProperty);
            RemoveWindowSubclass(button, HoverTrackingProcedure, kHoverSubclassId);
            break;
        default:
            break;
    }
    // Every message is passed on, so the button keeps its own behaviour.
    return DefSubclassProc(button, message, wparam, lparam);
}

}  // namespace

void TrackHover(HWND button) {
    SetWindowSubclass(button, HoverTrackingProcedure, kHoverSubclassId, 0);
}

void PaintPushButton(const DRAWITEMSTRUCT& item, const look::Palette& palette) {
    const RECT whole = item.rcItem;
    const int width = whole.right - whole.left;
    const int height = whole.bottom - whole.top;
    const look::PushButtonState state{
        (item.itemState & ODS_DISABLED) == 0, IsHovered(item.hwndItem),
        (item.itemState & ODS_SELECTED) != 0, (item.itemState & ODS_FOCUS) != 0};
    look::PixelImage face(width, height);
    look::PaintPushButton(face, state, palette);

    // Painted off the screen and put up in one piece.
    HDC dc = CreateCompatibleDC(item.hDC);
    HBITMAP picture = CreateCompatibleBitmap(item.hDC, width, height);
    HGDIOBJ old_picture = SelectObject(dc, picture);
    PutPixels(dc, face);
    // One extra unit holds the terminator; the resize then keeps only what was copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(item.hwndItem)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(item.hwndItem, text.data(), static_cast<int>(text.size()))));
    HGDIOBJ old_font =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(look::PushButtonCaptionColour(state, palette)));
    RECT text_area{0, 0, width, height};
    // ODS_NOACCEL means keyboard cues are hidden, so the access key's underline is left out.
    const UINT hide_prefix = (item.itemState & ODS_NOACCEL) != 0 ? DT_HIDEPREFIX : 0;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_area,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | hide_prefix);
    SelectObject(dc, old_font);

    // The face and caption reach the screen in a single copy, so the button is never seen half
    // drawn.
    BitBlt(item.hDC, whole.left, whole.top, width, height, dc, 0, 0, SRCCOPY);
    SelectObject(dc, old_picture);
    // The bitmap is deselected first, because one still in a DC cannot be deleted.
    DeleteObject(picture);
    DeleteDC(dc);
}

}  // namespace win32ui
