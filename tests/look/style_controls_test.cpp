/*
 * Paints a push button, a scroll bar and a text area frame into PixelImages with the palette read
 * from the program's style file, then probes single pixels for the colour each part must have.
 * Because the real palette is used, a change to the style file is checked as it would be painted.
 */
#include <gtest/gtest.h>

#include <optional>

#include "look/palette.h"
#include "look/push_button_paint.h"
#include "look/scroll_bar_paint.h"
#include "look/text_area_frame.h"
#include "support/style_file.h"

namespace {

using look::PixelImage;
using look::Rgb;

// The programs' own colours, so that a colour changed in the style's file is tested as painted.
look::Palette ProgramsPalette() {
    // ADD_FAILURE rather than ASSERT, because the function returns a value. The default Palette it
    // falls back to lets the calling test go on and fail its own checks.
    const std::optional<look::Palette> palette = test_support::ReadStyleFile();
    if (!palette) {
        ADD_FAILURE() << "the style's file " << SYSEDITOR_STYLE_FILE << " reads as no palette";
        return {};
    }
    return *palette;
}

// caption is a pointer to the PushButton member holding the caption colour expected for the case.
struct ButtonCase {
    const char* name;
    look::PushButtonState state;
    bool hovered_face;
    Rgb look::Palette::PushButton::*caption;
};

// The face brightens only while the pointer is over the button or holds it down; a button held
// but with the pointer dragged off it looks as if left alone.
TEST(PushButton, FaceAndCaptionFollowThePointerAndTheFocus) {
    // The hovered face is expected when the pointer is over the button or the button is pressed
    // from the keyboard. A disabled button keeps the normal face even under the pointer.
    const ButtonCase cases[] = {
        {"left alone", {true, false, false, false}, false, &look::Palette::PushButton::caption},
        {"focused", {true, false, false, true}, false, &look::Palette::PushButton::caption_active},
        {"under the pointer",
         {true, true, false, false},
         true,
         &look::Palette::PushButton::caption_active},
        {"pressed under the pointer",
         {true, true, true, true},
         true,
         &look::Palette::PushButton::caption_active},
        {"held, pointer dragged off",
         {true, false, false, true},
         false,
         &look::Palette::PushButton::caption_active},
        {"pressed with the keyboard",
         {true, false, true, true},
         true,
         &look::Palette::PushButton::caption_active},
        {"disabled under the pointer",
         {false, true, false, false},
         false,
         &look::Palette::PushButton::caption_disabled},
    };
    const look::Palette palette = ProgramsPalette();
    for (const ButtonCase& c : cases) {
        // On a 75×25 button, the outer border is at the corners, the inner border is in column 1,
        // and the face runs over rows 2 to 22: rows 2 to 11 take the upper gradient and rows 12 to
        // 22 the lower.
        PixelImage image(75, 25);
        look::PaintPushButton(image, c.state, palette);
        const look::Palette::ButtonFace& face =
            c.hovered_face ? palette.push_button.hovered : palette.push_button.normal;
        EXPECT_EQ(image.At(0, 0), palette.push_button.border_outer) << c.name;
        EXPECT_EQ(image.At(74, 24), palette.push_button.border_outer) << c.name;
        EXPECT_EQ(image.At(1, 12), palette.push_button.border_inner) << c.name;
        // The face: 21 rows, the upper gradient on the first ten, the lower on the rest.
        EXPECT_EQ(image.At(2, 2), face.upper.top) << c.name;
        EXPECT_EQ(image.At(72, 11), face.upper.bottom) << c.name;
        EXPECT_EQ(image.At(30, 12), face.lower.top) << c.name;
        EXPECT_EQ(image.At(30, 22), face.lower.bottom) << c.name;
        // The caption colour comes from PushButtonCaptionColour and is compared with the member
        // the case names.
        EXPECT_EQ(look::PushButtonCaptionColour(c.state, palette), palette.push_button.*c.caption)
            << c.name;
    }
}

// The arrow extent equals the bar's width of 17, so the arrow buttons take rows 0 to 16 and 289 to
// 305. With std::nullopt no thumb is drawn, and column 8 shows the track all the way between them.
TEST(ScrollBar, TrackArrowsAndAThumbOnlyWhileThereIsSomethingToScroll) {
    const look::Palette palette = ProgramsPalette();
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
        // The same bar is repainted without clearing, so each paint must set every pixel probed.
        // ThumbSpan{17, 53} covers rows 17 to 52 with its outline on columns 0 and 16, left half
        // in columns 1 to 7 and right half in 9 to 15. Row 53 is track again.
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
    const look::Palette palette = ProgramsPalette();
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
