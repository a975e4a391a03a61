#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

#include "translations/catalogue.h"

// The program's modal boxes, each centred on the screen, with one button that Enter and Esc
// press as well as a click.
namespace ui {

struct Box {
    QString title;
    QString text;  // "\r\n" starts a new line
    QMessageBox::Icon icon;
    QString button;
};

// The program file's name without its folder, cut before its first '.', every character after
// the first in lower case: the caption of every box.
QString ApplicationTitle(const QString& program_path);

// A message: no icon, one "OK" button, in the catalogue's language.
Box MessageBox(const translations::Catalogue& catalogue, const QString& text);
// The error display: an error icon and one "OK" button.
Box ErrorBox(const translations::Catalogue& catalogue, const QString& text);
// The style engine's own box for a style that is not there.
Box StyleNotFoundBox(const translations::Catalogue& catalogue, const QString& style_name);

std::unique_ptr<QMessageBox> MakeBox(const Box& box);

// Shows the box and returns when the user has dismissed it.
void Present(const Box& box);

// Present, or a test's own that sees the boxes instead of answering them.
using BoxPresenter = std::function<void(const Box& box)>;

// A question centred on the screen: the application title as caption, no icon, "Yes" and "No",
// No the default that Enter and Esc press.
std::unique_ptr<QMessageBox> MakeQuestion(const translations::Catalogue& catalogue,
                                          const QString& text);

// Shows the question and returns when the user has answered it: true for Yes.
bool Ask(const translations::Catalogue& catalogue, const QString& text);

}  // namespace ui
