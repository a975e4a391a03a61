/*
 * Lays a caption onto a button's picture, which CopyBarBeneath first fills with the bar's pixels.
 * Each halo stroke, and then the letters themselves, goes through Lay. Lay shifts the coverage map
 * and blends a colour in, weighted by coverage times alpha.
 */
#include "look/haloed_caption.h"

#include "look/glass_paint.h"

namespace look {
namespace {

std::uint8_t Blend(std::uint8_t under, std::uint8_t over, int weight) {
    // The weight is coverage times alpha, at most 255 × 255 = 65025, and adding 32512 rounds the
    // quotient to the nearest. For example, coverage 128 at alpha 255 over 0 toward 255 gives
    // 8355712 / 65025 = 128, and full weight gives `over` exactly.
    return static_cast<std::uint8_t>((under * (255 * 255 - weight) + over * weight + 32512) /
                                     (255 * 255));
}

// Lays the colour over the picture where the letters, moved by (dx, dy), cover it.
void Lay(PixelImage& picture, const CaptionCoverage& coverage, int dx, int dy, Rgb colour,
         int alpha) {
    for (int y = 0; y < picture.height(); ++y) {
        // Each picture pixel reads coverage at (x - dx, y - dy), so wherever the shifted letters
        // fall outside the coverage, the pixel is left untouched.
        const int from_y = y - dy;
        if (from_y < 0 || from_y >= coverage.height) {
            continue;
        }
        for (int x = 0; x < picture.width(); ++x) {
            const int from_x = x - dx;
            if (from_x < 0 || from_x >= coverage.width) {
                continue;
            }
            const int weight =
                coverage.values[static_cast<std::size_t>(from_y * coverage.width + from_x)] * alpha;
            if (weight == 0) {
                continue;
            }
            const Rgb under = picture.At(x, y);
            picture.Set(x, y,
                        {Blend(under.r, colour.r, weight), Blend(under.g, colour.g, weight),
                         Blend(under.b, colour.b, weight)});
        }
    }
}

}  // namespace

void LayHaloedCaption(PixelImage& picture, const CaptionCoverage& coverage, Rgb colour, Rgb halo,
                      int shift) {
    for (const HaloStroke& stroke : kCaptionHalo) {
        Lay(picture, coverage, stroke.dx + shift, stroke.dy + shift, halo, stroke.alpha);
    }
    Lay(picture, coverage, shift, shift, colour, 255);
}

void CopyBarBeneath(const PixelImage& bar, int left, int top, PixelImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int bar_x = left + x;
            const int bar_y = top + y;
            const bool on_bar =
                bar_x >= 0 && bar_x < bar.width() && bar_y >= 0 && bar_y < bar.height();
            picture.Set(x, y, on_bar ? bar.At(bar_x, bar_y) : Rgb{});
        }
    }
}

}  // namespace look
