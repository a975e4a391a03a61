#include "look/glass_paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace look {
namespace {

std::uint8_t Channel(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

Rgb Lerp(Rgb from, Rgb to, double t) {
    return {Channel(from.r + (to.r - from.r) * t), Channel(from.g + (to.g - from.g) * t),
            Channel(from.b + (to.b - from.b) * t)};
}

// Lerp(a, b, 0.5) in whole numbers: a half rounds up, as std::lround rounds it away from zero.
Rgb Mean(Rgb a, Rgb b) {
    const auto half = [](int from, int to) {
        return static_cast<std::uint8_t>((from + to + 1) / 2);
    };
    return {half(a.r, b.r), half(a.g, b.g), half(a.b, b.b)};
}

Rgb Scale(Rgb colour, double factor) {
    return {Channel(colour.r * factor), Channel(colour.g * factor), Channel(colour.b * factor)};
}

constexpr Rgb kWhite = FromHex(0xFFFFFF);
// The lower half of the bar starts this much darker than Color2.
constexpr double kLowerHalfDarkening = 0.48;
// The white gloss over a button's upper half, at its strongest on the top row.
constexpr double kGlossStrength = 0.30;
// GlossyLevel 37 tints the face about 28 % toward the state's colour.
constexpr double kGlossyLevelScale = 132.0;
constexpr Rgb kBevelDark = FromHex(0x414141);
constexpr Rgb kBevelLight = FromHex(0x828282);

Rgb VerticalProfile(int y, int height, const PanelLook& look) {
    const int upper_rows = height / 2;
    if (y < upper_rows) {
        return Lerp(look.profile_top, look.profile_middle, static_cast<double>(y) / upper_rows);
    }
    const int lower_rows = height - upper_rows;
    return Lerp(Scale(look.profile_middle, kLowerHalfDarkening), look.profile_middle,
                static_cast<double>(y - upper_rows) / lower_rows);
}

Rgb HorizontalTint(int x, int width, const PanelLook& look) {
    double t = static_cast<double>(x) / width;
    if (look.center) {
        t = 1.0 - std::abs(2.0 * t - 1.0);
    }
    return Lerp(look.tint_left, look.tint_right, t);
}

// The four lines `inset` pixels in from the edges, each stopping two pixels short of the corners:
// the top and left ones in one colour, the bottom and right ones in another.
void PaintEdgeLines(PixelImage& image, int inset, Rgb top_left, Rgb bottom_right) {
    const int w = image.width();
    const int h = image.height();
    for (int x = 2; x < w - 2; ++x) {
        image.Set(x, inset, top_left);
        image.Set(x, h - 1 - inset, bottom_right);
    }
    for (int y = 2; y < h - 2; ++y) {
        image.Set(inset, y, top_left);
        image.Set(w - 1 - inset, y, bottom_right);
    }
}

// The outline runs along the outermost pixels with each corner cut by a two-pixel diagonal: the
// corner pixel itself shows what lies beneath, its two neighbours on the edges blend half into
// it, and the pixel diagonally inside completes the cut.
void PaintOutline(PixelImage& image, Rgb outline) {
    const int w = image.width();
    const int h = image.height();
    PaintEdgeLines(image, 0, outline, outline);
    for (const auto& [cx, cy, dx, dy] :
         {std::array{0, 0, 1, 1}, std::array{w - 1, 0, -1, 1}, std::array{0, h - 1, 1, -1},
          std::array{w - 1, h - 1, -1, -1}}) {
        image.Set(cx + dx, cy, Mean(outline, image.At(cx + dx, cy)));
        image.Set(cx, cy + dy, Mean(outline, image.At(cx, cy + dy)));
        image.Set(cx + dx, cy + dy, outline);
    }
}

void PaintFace(PixelImage& image, Rgb tint, const ButtonLook& look) {
    const double tint_strength = look.glossy_level / kGlossyLevelScale;
    const int gloss_rows = image.height() / 2;
    for (int y = 1; y < image.height() - 1; ++y) {
        const double gloss = look.glossy && y < gloss_rows
                                 ? kGlossStrength * (1.0 - static_cast<double>(y) / gloss_rows)
                                 : 0.0;
        for (int x = 1; x < image.width() - 1; ++x) {
            image.Set(x, y, Lerp(Lerp(image.At(x, y), tint, tint_strength), kWhite, gloss));
        }
    }
}

}  // namespace

void PaintPanel(PixelImage& image, const PanelLook& look) {
    const int w = image.width();
    const int h = image.height();
    // The tint depends on the column alone: worked out once, not once a row.
    std::vector<Rgb> tints;
    tints.reserve(static_cast<std::size_t>(std::max(w, 0)));
    for (int x = 0; x < w; ++x) {
        tints.push_back(HorizontalTint(x, w, look));
    }
    for (int y = 0; y < h; ++y) {
        const Rgb profile = VerticalProfile(y, h, look);
        for (int x = 0; x < w; ++x) {
            const bool frame = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            image.Set(x, y,
                      frame ? look.color_frame : Mean(profile, tints[static_cast<std::size_t>(x)]));
        }
    }
    if (look.bottom_line && h > 3) {
        for (int x = 1; x < w - 1; ++x) {
            image.Set(x, h - 3, look.bottom_color);
        }
    }
}

void PaintButton(PixelImage& image, ButtonState state, const ButtonLook& look) {
    const bool has_face = state == ButtonState::Hovered || state == ButtonState::Pressed ||
                          (state == ButtonState::Normal && !look.flat);
    if (!has_face || image.width() < 4 || image.height() < 4) {
        return;
    }
    const Rgb outline = Mean(look.color_frame, image.At(0, 0));
    PaintFace(image, state == ButtonState::Pressed ? look.color_down : look.color, look);
    PaintOutline(image, outline);
    // Pressed: a bevel inside the outline, darker along the left and top, lighter opposite.
    if (state == ButtonState::Pressed) {
        PaintEdgeLines(image, 1, kBevelDark, kBevelLight);
    }
}

int CaptionShift(ButtonState state) { return state == ButtonState::Pressed ? 1 : 0; }

Rgb CaptionColour(ButtonState state, const ButtonLook& look) {
    return state == ButtonState::Disabled ? look.color_disabled : look.font_color;
}

}  // namespace look
