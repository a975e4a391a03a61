#pragma once

#include <QString>

class QWidget;

// The program's modal boxes, each centred on the screen.
namespace ui {

// The program file's name without its folder, cut before its first '.', every character after
// the first in lower case: the caption of every box.
QString ApplicationTitle(const QString& program_path);

// A message: no icon, one OK button that Enter and Esc press too. "\r\n" starts a new line.
void ShowMessageBox(const QString& text);

// The error display: an error icon and one OK button.
void ShowErrorBox(const QString& text);

// The style engine's own box for a style that is not there.
void ShowStyleNotFoundBox(const QString& style_name);

}  // namespace ui
