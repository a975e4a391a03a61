/*
 * Finds a window's dots per inch and sizes and places windows for it. The per-monitor functions
 * are looked up in user32 by name once, so a system without them falls back to the system-wide
 * resolution and the plain frame adjustment.
 */
#include "frontend/win32/dpi.h"

#include "platform/win32/system_function.h"

namespace win32ui {

int DpiOf(HWND window) {
    // Windows 10 1607 and later; older systems and Wine may lack it.
    static const auto get_dpi_for_window =
        platform::win32::SystemFunction<UINT(WINAPI*)(HWND)>(L"user32.dll", "GetDpiForWindow");
    if (get_dpi_for_window != nullptr) {
        // GetDpiForWindow answers 0 for a handle that is not a window, so that case also falls
        // through to the screen's resolution.
        if (const UINT dpi = get_dpi_for_window(window); dpi != 0) {
            return static_cast<int>(dpi);
        }
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A reading of 0 or less from the screen gives the design resolution, 96.
    return dpi > 0 ? dpi : kDesignDpi;
}

RECT WindowRectFor(int client_width, int client_height, DWORD style, DWORD ex_style, int dpi) {
    static const auto adjust_for_dpi =
        platform::win32::SystemFunction<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>(
            L"user32.dll", "AdjustWindowRectExForDpi");
    RECT rect{0, 0, client_width, client_height};
    // When the per-DPI call is missing or fails, the frame is measured at the system's resolution,
    // whatever `dpi` says.
    if (adjust_for_dpi == nullptr ||
        !adjust_for_dpi(&rect, style, FALSE, ex_style, static_cast<UINT>(dpi))) {
        AdjustWindowRectEx(&rect, style, FALSE, ex_style);
    }
    return rect;
}

RECT PrimaryWorkArea() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

void CentreOnPrimaryMonitor(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const RECT area = PrimaryWorkArea();
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // The offsets split the spare room evenly: in a work area from 0 to 1920 wide, an 800-wide
    // window lands at left 560; a window larger than the area gets a negative offset and overhangs
    // both sides.
    SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace win32ui
