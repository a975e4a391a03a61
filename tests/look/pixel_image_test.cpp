/*
 * Tests PixelImage: Fill clips its box to the picture, At reads one pixel back, and data() exposes
 * the packed pixels.
 */
#include <gtest/gtest.h>

#include "look/pixel_image.h"

namespace {

using look::Box;
using look::PixelImage;
using look::Rgb;

constexpr Rgb kBefore{1, 2, 3};
constexpr Rgb kFilled{200, 100, 50};

// A box to fill, named for the failure message.
struct FillCase {
    const char* name;
    Box box;
};

// A fill paints the part of its box on the picture and nothing else, wherever the box lies.
TEST(PixelImage, FillKeepsToThePartOfTheBoxOnThePicture) {
    constexpr int kWidth = 7;
    constexpr int kHeight = 5;
    // Only pixels inside both the box and the 7×5 picture may change. For example, {-2, -3, 4, 5}
    // fills x 0 to 1 and y 0 to 1. A zero or negative width or height fills nothing.
    const FillCase cases[] = {
        {"inside", {2, 1, 3, 2}},
        {"the whole picture", {0, 0, kWidth, kHeight}},
        {"over the left and top edges", {-2, -3, 4, 5}},
        {"over the right and bottom edges", {5, 3, 10, 10}},
        {"larger than the picture", {-1, -1, kWidth + 2, kHeight + 2}},
        {"left of the picture", {-4, 1, 3, 2}},
        {"below the picture", {1, kHeight, 3, 2}},
        {"no width", {3, 1, 0, 2}},
        {"a negative width", {3, 1, -2, 2}},
        {"no height", {3, 1, 2, 0}},
    };
    for (const FillCase& fill : cases) {
        PixelImage image(kWidth, kHeight);
        // Pre-filling with kBefore makes any pixel that is left alone distinguishable from one
        // that is filled.
        image.Fill({0, 0, kWidth, kHeight}, kBefore);
        image.Fill(fill.box, kFilled);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool in_box = x >= fill.box.x && x < fill.box.x + fill.box.width &&
                                    y >= fill.box.y && y < fill.box.y + fill.box.height;
                EXPECT_EQ(image.At(x, y), in_box ? kFilled : kBefore)
                    << fill.name << ": " << x << ", " << y;
            }
        }
    }
}

TEST(PixelImage, FilledPixelsAreOpaque) {
    PixelImage image(3, 2);
    image.Fill({0, 0, 3, 2}, kFilled);
    for (int i = 0; i < 6; ++i) {
        // Each pixel holds an opaque alpha byte FF on top, then C8, 64 and 32, the hex for 200,
        // 100 and 50.
        EXPECT_EQ(image.data()[i], 0xFFC86432u) << i;
    }
}

}  // namespace
