#include "look/text_area_frame.h"

namespace look {
namespace {

// The band `line` pixels wide just inside the box's edges, each pixel painted once.
void PaintRing(PixelImage& image, Box ring, int line, Rgb colour) {
    image.Fill({ring.x, ring.y, ring.width, line}, colour);
    image.Fill({ring.x, ring.y + ring.height - line, ring.width, line}, colour);
    image.Fill({ring.x, ring.y + line, line, ring.height - 2 * line}, colour);
    image.Fill({ring.x + ring.width - line, ring.y + line, line, ring.height - 2 * line}, colour);
}

}  // namespace

// The frame spans the whole text area: every pixel is painted once, not once a layer.
void PaintTextAreaFrame(PixelImage& image, int line, const Palette& palette) {
    Box ring{0, 0, image.width(), image.height()};
    for (const Rgb colour : {palette.text_area.border_outer, palette.text_area.border_inner}) {
        PaintRing(image, ring, line, colour);
        ring = {ring.x + line, ring.y + line, ring.width - 2 * line, ring.height - 2 * line};
    }
    image.Fill(ring, palette.text_area.background);
}

}  // namespace look
