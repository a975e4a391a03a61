#pragma once

#include "look/pixel_image.h"

// The pixels of the glass bar and of the glossy buttons, computed in plain C++ so that every front
// end paints the very same ones. Only the buttons' captions are left to the front end's text
// drawing.
namespace look {

// The bar: a vertical profile averaged with a horizontal tint, inside a one-pixel frame.
struct PanelLook {
    Rgb profile_top = FromHex(0xFFFFFF);     // top row of the profile
    Rgb profile_middle = FromHex(0x808080);  // what the upper half darkens and the lower half
                                             // brightens to
    Rgb tint_left = FromHex(0x404040);       // tint at the left edge
    Rgb tint_right = FromHex(0x49507A);      // tint toward the right edge
    bool center = false;                     // tint from both edges toward the middle
    Rgb color_frame = FromHex(0x808080);
    bool bottom_line = false;  // an extra line two rows above the bottom edge
    Rgb bottom_color = FromHex(0x808080);
};

void PaintPanel(PixelImage& image, const PanelLook& look);

enum class ButtonState { Normal, Hovered, Pressed, Disabled };

struct ButtonLook {
    Rgb color = FromHex(0xFFFFFF);       // the face's tint while hovered
    Rgb color_down = FromHex(0x232323);  // the face's tint while pressed
    Rgb color_frame = FromHex(0x303030);
    bool glossy = true;
    int glossy_level = 37;
    bool flat = true;                        // no face and no outline in the normal state
    Rgb font_color = FromHex(0xFFFFFF);      // the caption while enabled
    Rgb color_disabled = FromHex(0xC0C0C0);  // the caption while disabled
    Rgb color_shadow = FromHex(0x000000);    // the halo around the caption's letters
    int caption_inset = 4;                   // from the left and right edges
};

// Paints the button's face, outline and bevel over `image`, which holds the picture beneath the
// button (a copy of the bar there).
void PaintButton(PixelImage& image, ButtonState state, const ButtonLook& look);

// How far the caption moves right and down in a state.
int CaptionShift(ButtonState state);

Rgb CaptionColour(ButtonState state, const ButtonLook& look);

// The halo around a caption's letters: the caption again in the halo colour, faint, one and two
// pixels out, laid in this order under the caption itself.
struct HaloStroke {
    int dx;
    int dy;
    int alpha;  // 0 to 255
};
inline constexpr HaloStroke kCaptionHalo[] = {
    {-1, -1, 70}, {0, -1, 90}, {1, -1, 70}, {-1, 0, 90}, {1, 0, 90},  {-1, 1, 70},
    {0, 1, 90},   {1, 1, 70},  {-2, 0, 35}, {2, 0, 35},  {0, -2, 35}, {0, 2, 35},
};

}  // namespace look
