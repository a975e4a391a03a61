#pragma once

#include <cstdint>
#include <vector>

// Colours and pictures as the look computes them, for any front end to put on its screen.
namespace look {

struct Rgb {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    friend bool operator==(Rgb, Rgb) = default;
};

constexpr Rgb FromHex(std::uint32_t rrggbb) {
    return {static_cast<std::uint8_t>(rrggbb >> 16), static_cast<std::uint8_t>(rrggbb >> 8),
            static_cast<std::uint8_t>(rrggbb)};
}

// From the top colour on the first row to the bottom colour on the last.
struct VerticalGradient {
    Rgb top;
    Rgb bottom;
};

// A rectangle of a picture: its left and top edges, its width and its height.
struct Box {
    int x;
    int y;
    int width;
    int height;
};

// Opaque pixels, row by row from the top, each 0xFFRRGGBB.
class PixelImage {
public:
    PixelImage(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb At(int x, int y) const;
    void Set(int x, int y, Rgb colour);
    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }

    // Each of these keeps to the part of the box that lies on the picture.
    void Fill(Box box, Rgb colour);
    // A one-pixel line along the box's edges.
    void Frame(Box box, Rgb colour);
    void FillVertically(Box box, VerticalGradient colours);

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace look
