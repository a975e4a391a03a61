#pragma once

#include <windows.h>

#include <string>

#include "look/glass_paint.h"

namespace win32ui {

struct CaptionLook {
    HFONT font = nullptr;
    look::Rgb colour;
    look::Rgb halo;  // the soft glow around the letters
    int inset = 4;   // the text's room starts and ends this far from the sides
    int shift = 0;   // right and down, for the pressed look
};

// Draws the caption on one line, centred, cut with an ellipsis when it does not fit, with a soft
// halo around its letters, into the picture.
void DrawHaloedCaption(look::PixelImage& picture, const std::wstring& caption,
                       const CaptionLook& look);

}  // namespace win32ui
