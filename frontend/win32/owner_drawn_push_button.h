#pragma once

#include <windows.h>

#include "look/palette.h"

// The style's push button in the message boxes, owner-drawn: the look's picture of it for the
// button's state, with the caption drawn over it.
namespace win32ui {

// Lets an owner-drawn button know when the mouse is over it.
void TrackHover(HWND button);

void PaintPushButton(const DRAWITEMSTRUCT& item, const look::Palette& palette);

}  // namespace win32ui
