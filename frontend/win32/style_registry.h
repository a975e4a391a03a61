#pragma once

#include <windows.h>

#include <optional>

#include "look/palette.h"
#include "translations/catalogue.h"

// "Cobalt XEMedia": the dark style of the window background, the text area with its border, the
// message boxes with their push button, and the title bars where the system lets a program tint
// them. Its palette lives in the program's resources.
namespace win32ui {

inline COLORREF ToColorRef(look::Rgb colour) { return RGB(colour.r, colour.g, colour.b); }

// The named style's palette, for the window to wear. When the program holds no style of that
// name, the user is told so in the error box, in the catalogue's language, and there is none: the
// platform's own look stays.
std::optional<look::Palette> TrySetStyle(const translations::Catalogue& catalogue,
                                         std::string_view name);

// Dark title bar in the palette's colours for an active or inactive window, on Windows versions
// that have them; nothing elsewhere.
void TintTitleBar(HWND window, const look::Palette& palette, bool active = true);

}  // namespace win32ui
