#pragma once

#include <string>
#include <string_view>

#include "config/stored_form.h"
#include "translations/catalogue.h"

// The editor window's caption, which tells the user not to change the file's first lines. Apart
// from the other messages so that a program of the building machine can print it for the tests
// that look for the window from outside.
namespace editor::messages {

inline constexpr std::string_view kWindowCaption = translations::TranslatableText(
    // TRANSLATORS: the editor window's caption; %s is the program's version ("1.2"). The first
    // three lines of system.cfg are the game's own and must not be changed.
    "Kelvra system.cfg editor v%s - DO NOT MODIFY FIRST 3 LINES");
// The caption's number is the stored form's count of plain lines, written out as it was released.
static_assert(config::kHeaderLines == 3, "the caption names the stored form's plain lines");

// The caption in the catalogue's language, with the program's version.
std::string WindowCaption(const translations::Catalogue& catalogue);

}  // namespace editor::messages
