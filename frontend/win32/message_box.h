#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "look/palette.h"
#include "translations/catalogue.h"

// The program's boxes. Each is modal: it returns when the user has dismissed it.
namespace win32ui {

// The program file's name, cut before its first '.', the rest in lower case: the caption of the
// message box and of the error display.
const std::wstring& ApplicationTitle();

// Every message of the editor: centred on the screen, the application title as caption, no icon,
// one button, `ok_button`, that Enter and Esc press as well; "\r\n" in the text starts a new line.
// It wears the palette's colours, or the platform's own look without one. The box and its button
// grow to hold their texts whole, whatever the language.
void ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& ok_button,
                    const look::Palette* palette);

// The captions of a question's buttons, '&' before each one's access key.
struct QuestionButtons {
    std::wstring yes;
    std::wstring no;
};

// A question in a box like the message box's, with Yes and No: No has the focus and is what
// Enter presses at first, Esc and the title bar's close answer No, Enter presses the button with
// the focus, each button's access key presses it, with or without Alt. True for Yes.
bool AskYesNo(HWND owner, const std::wstring& text, const QuestionButtons& buttons,
              const look::Palette* palette);

// The display of an error that a command did not handle: the system's box with the error icon.
void ShowErrorDisplay(HWND owner, const std::wstring& text);

// The box for a style that the program does not hold: "Error", the error icon, "&Close"; always
// in the platform's own look, in the catalogue's language.
void ShowStyleNotFound(const translations::Catalogue& catalogue, std::string_view style_name);

}  // namespace win32ui
