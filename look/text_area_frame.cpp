#include "look/text_area_frame.h"

namespace look {

void PaintTextAreaFrame(PixelImage& image, int line, const Palette& palette) {
    Box ring{0, 0, image.width(), image.height()};
    for (const Rgb colour : {palette.text_area.border_outer, palette.text_area.border_inner}) {
        image.Fill(ring, colour);
        ring = {ring.x + line, ring.y + line, ring.width - 2 * line, ring.height - 2 * line};
    }
    image.Fill(ring, palette.text_area.background);
}

}  // namespace look
