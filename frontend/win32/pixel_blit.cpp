#include "frontend/win32/pixel_blit.h"

namespace win32ui {

void PutPixels(HDC dc, const look::PixelImage& image, int x, int y) {
    // 0xFFRRGGBB pixels are the blue, green, red, unused bytes that a 32-bit DIB holds.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width();
    info.bmiHeader.biHeight = -image.height();  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(image.width()),
                      static_cast<DWORD>(image.height()), 0, 0, 0,
                      static_cast<UINT>(image.height()), image.data(), &info, DIB_RGB_COLORS);
}

}  // namespace win32ui
