#pragma once

#include <QFont>

// The window's faces as the look lists them (look/fonts.h), made Qt's.
namespace ui {

// Makes Wine's free Tahoma, and Open Sans, known to the program when the system lacks them: from
// where Debian installs them, or from the portable download's own folder.
void AddFreeFaces();

// Tahoma 8 pt: 11 pixels at 96 dots per inch; the text area's face.
QFont WindowFont();

// Segoe UI 9 pt: 12 pixels; the captions of the bar's buttons.
QFont CaptionFont();

}  // namespace ui
