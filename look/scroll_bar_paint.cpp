/*
 * Paints a vertical scroll bar into an image the bar's own size: track first, then an arrow button
 * at each end over it, then the thumb, if any, on top. ScrollBarArrowExtent gives the button
 * height the painting itself uses.
 */
#include "look/scroll_bar_paint.h"

#include <algorithm>

namespace look {
namespace {

// A filled triangle in the middle of the button, its point up or down.
void PaintArrow(PixelImage& image, Box button, bool up, Rgb colour) {
    const int centre_x = button.x + button.width / 2;
    const int centre_y = button.y + button.height / 2;
    // For a 17-wide button, half is 4: five rows from 6 down to 10, widening from 1 pixel to 9 (x
    // 4 to 12) when pointing up. Half is at least 2, so rows - 1 is never zero.
    const int half = std::max(button.width / 4, 2);
    const int rows = half + 1;
    const int first = centre_y - half / 2;
    for (int row = 0; row < rows; ++row) {
        const int from_point = up ? row : rows - 1 - row;
        const int reach = half * from_point / (rows - 1);
        image.Fill({centre_x - reach, first + row, 2 * reach + 1, 1}, colour);
    }
}

void PaintThumb(PixelImage& image, Box thumb, const Palette::Thumb& colours) {
    const Box inside{thumb.x + 1, thumb.y + 1, thumb.width - 2, thumb.height - 2};
    // A 17-wide thumb has a 15-column inside, split 7 left and 8 right.
    const int left_columns = inside.width / 2;
    image.FillVertically({inside.x, inside.y, left_columns, inside.height}, colours.left);
    image.FillVertically(
        {inside.x + left_columns, inside.y, inside.width - left_columns, inside.height},
        colours.right);
    image.Frame(thumb, colours.outline);
}

}  // namespace

// At most half the height, so the two buttons never overlap: a 20-row bar gets 10-row buttons.
int ScrollBarArrowExtent(int width, int height) { return std::min(width, height / 2); }

void PaintScrollBar(PixelImage& image, std::optional<ThumbSpan> thumb, const Palette& palette) {
    const Palette::ScrollBar& colours = palette.scroll_bar;
    const int width = image.width();
    const int height = image.height();
    image.Fill({0, 0, width, height}, colours.track);
    const int button = ScrollBarArrowExtent(width, height);
    PaintArrow(image, {0, 0, width, button}, true, colours.arrow);
    PaintArrow(image, {0, height - button, width, button}, false, colours.arrow);
    // An empty or inverted span paints no thumb.
    if (thumb && thumb->bottom > thumb->top) {
        PaintThumb(image, {0, thumb->top, width, thumb->bottom - thumb->top},
                   thumb->hovered ? colours.thumb_hovered : colours.thumb);
    }
}

}  // namespace look
