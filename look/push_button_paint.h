#pragma once

#include "look/palette.h"
#include "look/pixel_image.h"

// The style's push button, the message boxes' "OK": a two-line border around a face of two
// gradients, brighter while the pointer is over it. The front end draws the caption on top.
namespace look {

struct PushButtonState {
    bool enabled = true;
    // The pointer lies over the button. While the left mouse button holds the button, only its
    // pressed state tells: a pointer dragged off the button leaves it up and not under the pointer.
    bool pointer_over = false;
    // Held down, by the mouse over it or by the keyboard.
    bool pressed = false;
    bool focused = false;
};

void PaintPushButton(PixelImage& image, const PushButtonState& state, const Palette& palette);

Rgb PushButtonCaptionColour(const PushButtonState& state, const Palette& palette);

}  // namespace look
