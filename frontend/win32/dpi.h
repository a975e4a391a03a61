#pragma once

#include <windows.h>

// The window's layout is made for 96 dots per inch and scaled to the screen's resolution.
namespace win32ui {

inline constexpr int kDesignDpi = 96;

// The dots per inch of the monitor the window is on where the system tells it per window,
// otherwise the system's.
int DpiOf(HWND window);

inline int Scale(int pixels_at_96, int dpi) { return MulDiv(pixels_at_96, dpi, kDesignDpi); }

// The window rectangle around a client area, with the frame sizes for that resolution.
RECT WindowRectFor(int client_width, int client_height, DWORD style, DWORD ex_style, int dpi);

// The work area of the primary monitor.
RECT PrimaryWorkArea();

// Places the window's rectangle centred in the primary monitor's work area.
void CentreOnPrimaryMonitor(HWND window);

}  // namespace win32ui
