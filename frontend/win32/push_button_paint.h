#pragma once

#include <windows.h>

#include "editor/palette.h"

// The style's push button in the message boxes: a two-line border and a face of two gradients,
// brighter while the mouse is over it.
namespace win32ui {

// Lets an owner-drawn button know when the mouse is over it.
void TrackHover(HWND button);

void PaintPushButton(const DRAWITEMSTRUCT& item, const editor::Palette& palette);

}  // namespace win32ui
