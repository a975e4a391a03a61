#pragma once

#include <windows.h>

#include "look/pixel_image.h"

namespace win32ui {

// Puts the whole picture on the device with its top-left corner at (x, y), in one operation.
void PutPixels(HDC dc, const look::PixelImage& image, int x = 0, int y = 0);

}  // namespace win32ui
