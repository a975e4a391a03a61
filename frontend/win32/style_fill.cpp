/*
 * Fills and frames rectangles with the device context's stock DC brush set to a palette colour, so
 * no brush is created or deleted. FillVertically builds a vertical gradient from one-row solid
 * fills.
 */
#include "frontend/win32/style_fill.h"

#include <algorithm>

#include "frontend/win32/cobalt_style.h"

namespace win32ui {

void FillSolid(HDC dc, RECT rect, editor::glass::Rgb colour) {
    SetDCBrushColor(dc, ToColorRef(colour));
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void FrameSolid(HDC dc, RECT rect, editor::glass::Rgb colour) {
    SetDCBrushColor(dc, ToColorRef(colour));
    FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void FillVertically(HDC dc, RECT rect, editor::glass::Rgb top, editor::glass::Rgb bottom) {
    const int rows = rect.bottom - rect.top;
    for (int row = 0; row < rows; ++row) {
        const auto mix = [&](std::uint8_t from, std::uint8_t to) {
            // A linear mix per row. Example: 5 rows going from 0 to 200 give row 2 the value 0 +
            // 200 × 2 / 4 = 100. The max keeps a single row from dividing by zero and gives it the
            // top colour.
            return static_cast<std::uint8_t>(from + (to - from) * row / std::max(rows - 1, 1));
        };
        FillSolid(dc, {rect.left, rect.top + row, rect.right, rect.top + row + 1},
                  {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b)});
    }
}

}  // namespace win32ui
