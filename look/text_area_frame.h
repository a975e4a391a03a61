#pragma once

#include "look/palette.h"
#include "look/pixel_image.h"

// The style's border around the text area: an outer and an inner line, each `line` pixels wide,
// around the text area's background.
namespace look {

void PaintTextAreaFrame(PixelImage& image, int line, const Palette& palette);

}  // namespace look
