#pragma once

#include <string_view>

// Which of Windows' ANSI code pages Wine gives a Windows program, by the locale it runs in.
namespace platform {

// For a program whose locale for character types is `locale`, a name such as
// "ru_RU.UTF-8" or "sr_RS.UTF-8@latin": the ANSI code page of the Windows locale of the same
// language, territory and script. 1252 for C, POSIX and every locale Windows gives that code page
// or Wine does not know.
unsigned AnsiCodePageOfLocale(std::string_view locale);

// The same for this process's locale for character types, as the C library finds it: LC_ALL,
// else LC_CTYPE, else LANG. 1252 when that locale is not installed: Wine then runs in the C
// locale.
unsigned AnsiCodePageOfEnvironment();

}  // namespace platform
