#pragma once

#include <windows.h>

#include "look/palette.h"

namespace win32ui {

// Puts the look's picture of the style's scroll bar over the control's own vertical scroll bar,
// with the thumb where the system has it and brighter under the mouse. The system keeps doing the
// scrolling. The palette must outlive the control.
void PaintScrollBarInStyle(HWND control, const look::Palette& palette);

}  // namespace win32ui
