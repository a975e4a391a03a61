#pragma once

#include <cstdint>
#include <vector>

#include "look/pixel_image.h"

// A glass button's caption with its soft halo, laid over the button's picture the same way on
// every front end: the front end only says where its letters are, as the coverage its own text
// drawing gives them.
namespace look {

// How much of each pixel the letters cover, 0 to 255, row by row, for a picture of the size given.
struct CaptionCoverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> values;
};

// The halo first, stroke by stroke (kCaptionHalo), then the letters in `colour`, all moved
// `shift` pixels right and down.
void LayHaloedCaption(PixelImage& picture, const CaptionCoverage& coverage, Rgb colour, Rgb halo,
                      int shift);

// The part of the bar's picture that lies beneath a button whose top left corner is at (left,
// top) on the bar, so that the bar's gradient runs on unbroken behind it; black off the bar.
void CopyBarBeneath(const PixelImage& bar, int left, int top, PixelImage& picture);

}  // namespace look
