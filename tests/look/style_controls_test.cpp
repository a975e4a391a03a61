#include <gtest/gtest.h>

#include <optional>

#include "look/palette.h"
#include "look/push_button_paint.h"
#include "look/scroll_bar_paint.h"
#include "look/text_area_frame.h"

namespace {

using look::FromHex;
using look::PixelImage;
using look::Rgb;

look::Palette Cobalt() {
    look::Palette palette{};
    palette.text_area = {FromHex(0x04070E), FromHex(0xFFFFFF), FromHex(0x183153),
                         FromHex(0x04060C)};
    palette.scroll_bar = {FromHex(0x020408),
                          FromHex(0x4C6D8F),
                          {FromHex(0x254871),
                           {FromHex(0x3E5B7F), FromHex(0x264C73)},
                           {FromHex(0x00315B), FromHex(0x003268)}},
                          {FromHex(0x234B81),
                           {FromHex(0x577DAA), FromHex(0x3D6FA2)},
                           {FromHex(0x004D84), FromHex(0x004B92)}}};
    palette.push_button = {
        FromHex(0x101927),
        FromHex(0x060A10),
        {{FromHex(0x465366), FromHex(0x202E45)}, {FromHex(0x122239), FromHex(0x2C506C)}},
        {{FromHex(0x5A779B), FromHex(0x22426F)}, {FromHex(0x0E305E), FromHex(0x2A79B0)}},
        FromHex(0xC0C0C0),
        FromHex(0xFFFFFF),
        FromHex(0x414141)};
    return palette;
}

struct ButtonCase {
    const char* name;
    look::PushButtonState state;
    bool hovered_face;
    std::uint32_t caption;
};

// The face brightens only while the pointer is over the button or holds it down; a button held
// but with the pointer dragged off it looks as if left alone.
TEST(PushButton, FaceAndCaptionFollowThePointerAndTheFocus) {
    const ButtonCase cases[] = {
        {"left alone", {true, false, false, false}, false, 0xC0C0C0},
        {"focused", {true, false, false, true}, false, 0xFFFFFF},
        {"under the pointer", {true, true, false, false}, true, 0xFFFFFF},
        {"pressed under the pointer", {true, true, true, true}, true, 0xFFFFFF},
        {"held, pointer dragged off", {true, false, false, true}, false, 0xFFFFFF},
        {"pressed with the keyboard", {true, false, true, true}, true, 0xFFFFFF},
        {"disabled under the pointer", {false, true, false, false}, false, 0x414141},
    };
    const look::Palette palette = Cobalt();
    for (const ButtonCase& c : cases) {
        PixelImage image(75, 25);
        look::PaintPushButton(image, c.state, palette);
        const look::Palette::ButtonFace& face =
            c.hovered_face ? palette.push_button.hovered : palette.push_button.normal;
        EXPECT_EQ(image.At(0, 0), FromHex(0x101927)) << c.name;
        EXPECT_EQ(image.At(74, 24), FromHex(0x101927)) << c.name;
        EXPECT_EQ(image.At(1, 12), FromHex(0x060A10)) << c.name;
        // The face: 21 rows, the upper gradient on the first ten, the lower on the rest.
        EXPECT_EQ(image.At(2, 2), face.upper.top) << c.name;
        EXPECT_EQ(image.At(72, 11), face.upper.bottom) << c.name;
        EXPECT_EQ(image.At(30, 12), face.lower.top) << c.name;
        EXPECT_EQ(image.At(30, 22), face.lower.bottom) << c.name;
        EXPECT_EQ(look::PushButtonCaptionColour(c.state, palette), FromHex(c.caption)) << c.name;
    }
}

TEST(ScrollBar, TrackArrowsAndAThumbOnlyWhileThereIsSomethingToScroll) {
    const look::Palette palette = Cobalt();
    const Rgb track = palette.scroll_bar.track;
    const Rgb arrow = palette.scroll_bar.arrow;
    PixelImage bar(17, 306);
    look::PaintScrollBar(bar, std::nullopt, palette);
    EXPECT_EQ(look::ScrollBarArrowExtent(17, 306), 17);
    // The upper arrow points up from the middle of its button, the lower one down.
    EXPECT_EQ(bar.At(8, 6), arrow);
    EXPECT_EQ(bar.At(4, 6), track);
    EXPECT_EQ(bar.At(4, 10), arrow);
    EXPECT_EQ(bar.At(8, 305 - 6), arrow);
    EXPECT_EQ(bar.At(4, 305 - 6), track);
    EXPECT_EQ(bar.At(4, 305 - 10), arrow);
    for (int y = 17; y < 306 - 17; ++y) {
        EXPECT_EQ(bar.At(8, y), track) << "row " << y;
    }

    for (const bool hovered : {false, true}) {
        const look::Palette::Thumb& colours =
            hovered ? palette.scroll_bar.thumb_hovered : palette.scroll_bar.thumb;
        look::PaintScrollBar(bar, look::ThumbSpan{17, 53, hovered}, palette);
        EXPECT_EQ(bar.At(0, 17), colours.outline);
        EXPECT_EQ(bar.At(16, 52), colours.outline);
        EXPECT_EQ(bar.At(1, 18), colours.left.top);
        EXPECT_EQ(bar.At(7, 51), colours.left.bottom);
        EXPECT_EQ(bar.At(9, 18), colours.right.top);
        EXPECT_EQ(bar.At(15, 51), colours.right.bottom);
        EXPECT_EQ(bar.At(8, 53), track);
    }
}

TEST(TextAreaFrame, TwoLinesAroundTheTextAreasBackgroundAtEveryScale) {
    const look::Palette palette = Cobalt();
    for (const int line : {1, 2}) {
        PixelImage frame(40, 30);
        look::PaintTextAreaFrame(frame, line, palette);
        for (const auto& [x, y] : {std::pair{0, 0}, {39, 15}, {20, 29}, {line - 1, line - 1}}) {
            EXPECT_EQ(frame.At(x, y), palette.text_area.border_outer)
                << line << ": " << x << ", " << y;
        }
        EXPECT_EQ(frame.At(line, 15), palette.text_area.border_inner) << line;
        EXPECT_EQ(frame.At(39 - line, 15), palette.text_area.border_inner) << line;
        EXPECT_EQ(frame.At(2 * line, 2 * line), palette.text_area.background) << line;
        EXPECT_EQ(frame.At(20, 29 - 2 * line), palette.text_area.background) << line;
    }
}

}  // namespace
