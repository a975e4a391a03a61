/*
 * Paints opaque colours into a row-major pixel buffer: single pixels, clipped solid rectangles,
 * one-pixel outlines and vertical gradients. Frame and FillVertically build their shapes from
 * one-row or one-column calls to Fill, so all clipping happens in one place.
 */
#include "look/pixel_image.h"

#include <algorithm>
#include <cstddef>

namespace look {

Rgb PixelImage::At(int x, int y) const {
    const std::uint32_t pixel = pixels_[static_cast<std::size_t>(y * width_ + x)];
    // The alpha byte is dropped, so a stored 0xFF336699 reads back as the colour 0x336699.
    return FromHex(pixel & 0xFFFFFF);
}

namespace {

// Full alpha over the three channels, the form every pixel written here takes.
std::uint32_t Opaque(Rgb colour) {
    return 0xFF000000u | static_cast<std::uint32_t>(colour.r) << 16 |
           static_cast<std::uint32_t>(colour.g) << 8 | colour.b;
}

}  // namespace

void PixelImage::Set(int x, int y, Rgb colour) {
    pixels_[static_cast<std::size_t>(y * width_ + x)] = Opaque(colour);
}

// Row by row as whole spans: the window's large areas are filled while it starts.
void PixelImage::Fill(Box box, Rgb colour) {
    const int left = std::max(box.x, 0);
    const int right = std::min(box.x + box.width, width_);
    const int bottom = std::min(box.y + box.height, height_);
    // An empty or off-picture column range stops here; rows out of range just leave the loop below
    // empty.
    if (left >= right) {
        return;
    }
    const std::uint32_t pixel = Opaque(colour);
    for (int y = std::max(box.y, 0); y < bottom; ++y) {
        const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        std::fill(row + left, row + right, pixel);
    }
}

void PixelImage::Frame(Box box, Rgb colour) {
    if (box.width <= 0 || box.height <= 0) {
        return;
    }
    Fill({box.x, box.y, box.width, 1}, colour);
    Fill({box.x, box.y + box.height - 1, box.width, 1}, colour);
    Fill({box.x, box.y, 1, box.height}, colour);
    Fill({box.x + box.width - 1, box.y, 1, box.height}, colour);
}

// Each row one colour, stepped evenly; a channel's steps are cut toward the top colour.
void PixelImage::FillVertically(Box box, VerticalGradient colours) {
    // A one-row box gives one step, so its single row takes the top colour; four rows from 0 to 10
    // get 0, 3, 6 and 10.
    const int steps = std::max(box.height - 1, 1);
    for (int row = 0; row < box.height; ++row) {
        const auto mix = [&](std::uint8_t from, std::uint8_t to) {
            return static_cast<std::uint8_t>(from + (to - from) * row / steps);
        };
        const Rgb colour{mix(colours.top.r, colours.bottom.r), mix(colours.top.g, colours.bottom.g),
                         mix(colours.top.b, colours.bottom.b)};
        Fill({box.x, box.y + row, box.width, 1}, colour);
    }
}

}  // namespace look
