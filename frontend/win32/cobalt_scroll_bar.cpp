#include "frontend/win32/cobalt_scroll_bar.h"

#include <commctrl.h>

#include <optional>

#include "frontend/win32/pixel_blit.h"
#include "look/scroll_bar_paint.h"

namespace win32ui {
namespace {

constexpr UINT_PTR kSubclassId = 1;

// The bar's place within the window and its thumb.
struct BarGeometry {
    RECT bar{};
    int thumb_top = 0;
    int thumb_bottom = 0;
    bool thumb_hovered = false;
    bool scrolls = false;
};

struct StyledBar {
    const look::Palette* palette;
    bool thumb_hovered = false;
    bool tracking_leave = false;
};

// The bar's place and its thumb, in window coordinates; false without a bar.
bool ReadBar(HWND control, const StyledBar& styled, BarGeometry& shown) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    if (!GetScrollBarInfo(control, OBJID_VSCROLL, &info) ||
        (info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) != 0) {
        return false;
    }
    RECT window{};
    GetWindowRect(control, &window);
    shown.bar = info.rcScrollBar;
    OffsetRect(&shown.bar, -window.left, -window.top);
    shown.scrolls =
        (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) == 0 && info.xyThumbBottom > info.xyThumbTop;
    shown.thumb_top = info.xyThumbTop;
    shown.thumb_bottom = info.xyThumbBottom;
    shown.thumb_hovered = shown.scrolls && styled.thumb_hovered;
    return !IsRectEmpty(&shown.bar);
}

// Computed off the screen and put over the system's bar in one piece.
void Paint(HWND control, StyledBar& styled) {
    BarGeometry shown;
    if (!ReadBar(control, styled, shown)) {
        return;
    }
    const int width = shown.bar.right - shown.bar.left;
    const int height = shown.bar.bottom - shown.bar.top;
    look::PixelImage pixels(width, height);
    look::PaintScrollBar(pixels,
                         shown.scrolls
                             ? std::optional<look::ThumbSpan>(
                                   {shown.thumb_top, shown.thumb_bottom, shown.thumb_hovered})
                             : std::nullopt,
                         *styled.palette);
    HDC window_dc = GetWindowDC(control);
    PutPixels(window_dc, pixels, shown.bar.left, shown.bar.top);
    ReleaseDC(control, window_dc);
}

bool IsOverThumb(HWND control, LPARAM screen_position) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    if (!GetScrollBarInfo(control, OBJID_VSCROLL, &info)) {
        return false;
    }
    const int y = static_cast<short>(HIWORD(screen_position)) - info.rcScrollBar.top;
    return y >= info.xyThumbTop && y < info.xyThumbBottom;
}

void TrackLeave(HWND control, StyledBar& styled) {
    if (!styled.tracking_leave) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_NONCLIENT, control, 0};
        styled.tracking_leave = TrackMouseEvent(&track) != 0;
    }
}

// The system paints its own bar whenever the control tells it the scrolling, changed or not: on
// typing, on setting the text, on focus, under the mouse. Ours goes over it after every message
// but the questions that never paint.
bool NeverPaints(UINT message) {
    switch (message) {
        case WM_NCHITTEST:
        case WM_SETCURSOR:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case WM_GETDLGCODE:
        case WM_GETFONT:
        case WM_GETOBJECT:
        case WM_NCCALCSIZE:
        case WM_PAINT:
        case WM_ERASEBKGND:
        case EM_GETSEL:
        case EM_GETLINECOUNT:
        case EM_LINEINDEX:
        case EM_LINELENGTH:
        case EM_LINEFROMCHAR:
        case EM_GETFIRSTVISIBLELINE:
        case EM_GETLIMITTEXT:
        case EM_POSFROMCHAR:
        case EM_CHARFROMPOS:
            return true;
        default:
            return false;
    }
}

LRESULT CALLBACK StyledBarProcedure(HWND control, UINT message, WPARAM wparam, LPARAM lparam,
                                    UINT_PTR, DWORD_PTR data) {
    auto& styled = *reinterpret_cast<StyledBar*>(data);
    switch (message) {
        case WM_NCPAINT:
            // The control has no border in this style: its non-client area is the bar alone.
            Paint(control, styled);
            return 0;
        case WM_NCMOUSEMOVE:
            TrackLeave(control, styled);
            styled.thumb_hovered = wparam == HTVSCROLL && IsOverThumb(control, lparam);
            break;
        case WM_NCMOUSELEAVE:
            styled.tracking_leave = false;
            styled.thumb_hovered = false;
            break;
        case WM_NCDESTROY: {
            RemoveWindowSubclass(control, StyledBarProcedure, kSubclassId);
            delete &styled;
            return DefSubclassProc(control, message, wparam, lparam);
        }
        default:
            break;
    }
    const LRESULT result = DefSubclassProc(control, message, wparam, lparam);
    if (!NeverPaints(message) && IsWindowVisible(control)) {
        Paint(control, styled);
    }
    return result;
}

}  // namespace

void PaintScrollBarInStyle(HWND control, const look::Palette& palette) {
    SetWindowSubclass(control, StyledBarProcedure, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(new StyledBar{&palette, false, false}));
}

}  // namespace win32ui
