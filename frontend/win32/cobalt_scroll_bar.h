#pragma once

#include <windows.h>

#include "editor/palette.h"

namespace win32ui {

// Paints the control's own vertical scroll bar in the style's colours: a dark track and arrow
// buttons, small filled arrows and a dark-blue glass thumb, brighter under the mouse. The system
// keeps doing the scrolling; only the pictures are the style's. The palette must outlive the
// control.
void PaintScrollBarInStyle(HWND control, const editor::Palette& palette);

}  // namespace win32ui
