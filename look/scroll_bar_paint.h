#pragma once

#include <optional>

#include "look/palette.h"
#include "look/pixel_image.h"

// The style's vertical scroll bar: a dark track, an arrow button at each end with a small filled
// triangle, and a dark-blue glass thumb, brighter under the pointer. The toolkit keeps the
// scrolling; only the picture is the look's.
namespace look {

// Where the toolkit has put the thumb, in rows of the bar from its top.
struct ThumbSpan {
    int top;
    int bottom;  // the first row below it
    bool hovered;
};

// The height of each arrow button at the bar's ends.
int ScrollBarArrowExtent(int width, int height);

// No thumb while there is nothing to scroll.
void PaintScrollBar(PixelImage& image, std::optional<ThumbSpan> thumb, const Palette& palette);

}  // namespace look
