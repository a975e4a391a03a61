/*
 * Paints the message-box push button and picks its caption colour from the same state. Focus alone
 * changes only the caption colour, never the face.
 */
#include "look/push_button_paint.h"

namespace look {
namespace {

bool ShowsHoveredFace(const PushButtonState& state) {
    return state.enabled && (state.pointer_over || state.pressed);
}

}  // namespace

void PaintPushButton(PixelImage& image, const PushButtonState& state, const Palette& palette) {
    const Palette::PushButton& colours = palette.push_button;
    const Palette::ButtonFace& face = ShowsHoveredFace(state) ? colours.hovered : colours.normal;
    const int width = image.width();
    const int height = image.height();
    // Two pixels on each side are left for the outer and inner border lines, e.g. a 75 by 25
    // button has a 71 by 21 face, split into 10 upper rows and 11 lower.
    const Box inside{2, 2, width - 4, height - 4};
    const int upper_rows = inside.height / 2;
    image.FillVertically({inside.x, inside.y, inside.width, upper_rows}, face.upper);
    image.FillVertically(
        {inside.x, inside.y + upper_rows, inside.width, inside.height - upper_rows}, face.lower);
    image.Frame({0, 0, width, height}, colours.border_outer);
    image.Frame({1, 1, width - 2, height - 2}, colours.border_inner);
}

Rgb PushButtonCaptionColour(const PushButtonState& state, const Palette& palette) {
    // Disabled takes precedence over pointer, press and focus.
    if (!state.enabled) {
        return palette.push_button.caption_disabled;
    }
    return state.pointer_over || state.pressed || state.focused ? palette.push_button.caption_active
                                                                : palette.push_button.caption;
}

}  // namespace look
