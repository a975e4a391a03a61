#pragma once

#include <windows.h>

#include <string_view>

namespace win32ui {

// `font`, or where its face lacks letters of `text`, the same size in the first face that has them
// all, from the faces that Windows ships for Japanese, Chinese and Korean and those that Linux
// distributions ship for them (which Wine offers by their names). Windows' font linking would
// draw those letters from another face on its own, but Wine's finds none there, and a face made
// for them reads better in either. `font` itself when no face has them all.
HFONT CreateFontWithLetters(LOGFONTW font, std::wstring_view text);

}  // namespace win32ui
