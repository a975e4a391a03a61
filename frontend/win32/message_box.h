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
// one "OK" that Enter and Esc press as well; "\r\n" in the text starts a new line. It wears the
// palette's colours, or the platform's own look without one. Its button speaks the catalogue's
// language.
void ShowMessageBox(const translations::Catalogue& catalogue, HWND owner, const std::wstring& text,
                    const look::Palette* palette);

// A question with "Yes" and "No", No the default that Enter presses: the system's own box, the
// application title as caption, no icon. True for Yes.
bool AskYesNo(HWND owner, const std::wstring& text);

// The display of an error that a command did not handle: the system's box with the error icon.
void ShowErrorDisplay(HWND owner, const std::wstring& text);

// The box for a style that the program does not hold: "Error", the error icon, "&Close"; always
// in the platform's own look, in the catalogue's language.
void ShowStyleNotFound(const translations::Catalogue& catalogue, std::string_view style_name);

}  // namespace win32ui
