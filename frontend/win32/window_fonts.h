#pragma once

#include <windows.h>

// The window's faces as the look lists them (look/fonts.h): the first of each list that the
// system has.
namespace win32ui {

// Tahoma 8 pt, 11 pixels at 96 dots per inch: the text area's face.
HFONT CreateWindowFont(int dpi);

// Segoe UI 9 pt, 12 pixels at 96 dots per inch: the captions of the bar's buttons.
HFONT CreateCaptionFont(int dpi);

}  // namespace win32ui
