#pragma once

#include <span>
#include <string_view>

// The window's faces, each with the free faces to fall back on, best first, where the named one is
// missing: Wine's Tahoma, and Open Sans and DejaVu Sans, which the project's scripts install.
namespace look {

struct FontFace {
    std::span<const std::string_view> families;
    int pixels;  // character height without internal leading, at 96 dots per inch
};

inline constexpr std::string_view kWindowFamilies[] = {"Tahoma", "DejaVu Sans"};
inline constexpr std::string_view kCaptionFamilies[] = {"Segoe UI", "Open Sans", "DejaVu Sans",
                                                        "Tahoma"};

// Tahoma 8 pt: the text area's face.
inline constexpr FontFace kWindowFont{kWindowFamilies, 11};
// Segoe UI 9 pt: the captions of the bar's buttons.
inline constexpr FontFace kCaptionFont{kCaptionFamilies, 12};

}  // namespace look
