#pragma once

#include <windows.h>

#include "editor/glass_paint.h"

// Plain fills in the style's colours for what the style paints with the system's drawing.
namespace win32ui {

void FillSolid(HDC dc, RECT rect, editor::glass::Rgb colour);

// A one-pixel line along the rectangle's edges.
void FrameSolid(HDC dc, RECT rect, editor::glass::Rgb colour);

// From the top colour on the first row to the bottom colour on the last.
void FillVertically(HDC dc, RECT rect, editor::glass::Rgb top, editor::glass::Rgb bottom);

}  // namespace win32ui
