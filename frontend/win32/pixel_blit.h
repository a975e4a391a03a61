#pragma once

#include <windows.h>

#include "editor/glass_paint.h"

namespace win32ui {

// Puts the whole picture on the device at its top-left corner, in one operation.
void PutPixels(HDC dc, const editor::glass::PixelImage& image);

}  // namespace win32ui
