/*
 * Draws a caption with a halo. GDI renders the text white on black into an off-screen 32-bit
 * bitmap, and each pixel's brightness becomes a coverage value. That mask goes to the look's
 * LayHaloedCaption, which lays colour, halo and shift into the picture.
 */
#include "frontend/win32/haloed_caption.h"

#include <cstdint>
#include <vector>

#include "look/haloed_caption.h"

namespace win32ui {
namespace {

// How much of each pixel the letters cover, 0 to 255: the system draws the text white on black.
std::vector<std::uint8_t> Coverage(int width, int height, const std::wstring& caption,
                                   const CaptionLook& look) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, so pixel i is row i / width and column i %
    // width, the same order as `coverage`.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height);
    // The vector starts all zero, so a failed bitmap gives a caption with no letters rather than
    // an error.
    if (bitmap == nullptr) {
        return coverage;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    HGDIOBJ old_font = SelectObject(dc, look.font);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT room{look.inset, 0, width - look.inset, height};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &room,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    // GDI may still hold the drawing in a batch; the flush makes it reach `bits` before they are
    // read.
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        const std::uint32_t p = pixels[i];
        // The three colour bytes are averaged, so smoothed edges, even coloured ones, give partial
        // coverage: a pure white pixel gives 255, and bytes 120, 90 and 60 give (120 + 90 + 60) /
        // 3 = 90.
        coverage[i] =
            static_cast<std::uint8_t>((((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3);
    }
    // The old objects go back first, because a bitmap still selected into a DC cannot be deleted.
    SelectObject(dc, old_font);
    SelectObject(dc, old_bitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return coverage;
}

}  // namespace

void DrawHaloedCaption(look::PixelImage& picture, const std::wstring& caption,
                       const CaptionLook& look) {
    // The mask is made at the picture's own size, so each coverage value lines up with one picture
    // pixel.
    look::LayHaloedCaption(picture,
                           {picture.width(), picture.height(),
                            Coverage(picture.width(), picture.height(), caption, look)},
                           look.colour, look.halo, look.shift);
}

}  // namespace win32ui
