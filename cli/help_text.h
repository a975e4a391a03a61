#pragma once

#include <string_view>

namespace cli {

// SYSCFG_FURTHER_HELP, set by the build, names where the rest is told: the manual page where there
// is one, the read-me beside the program on Windows.
inline constexpr std::string_view kHelpText =
    "Usage: syscfg COMMAND [OPTION...] FILE [ARGUMENT...]\n"
    "Reads and changes the Kelvra game's system.cfg in its stored form.\n"
    "\n"
    "Commands:\n"
    "  show FILE              print the decoded lines\n"
    "  decode FILE            the same, as the partner of encode\n"
    "  encode FILE            store the text read from standard input in FILE\n"
    "  edit FILE              edit the text in $VISUAL, $EDITOR or a default one\n"
    "  get FILE KEY           print the value of the first line KEY=... (line 4 on)\n"
    "  set FILE KEY=VALUE...  set every line KEY=... (line 4 on) to KEY=VALUE\n"
    "\n"
    "Options:\n"
    "  --raw          the code page's own bytes, not UTF-8 (show, decode, encode, get)\n"
    "  --add          set: append KEY=VALUE when FILE has no such line\n"
    "  --replace-twins\n"
    "                 set, encode, edit: store each character that the code page\n"
    "                 lacks but has a twin of (the wave dash in Shift JIS) as that\n"
    "                 twin, instead of refusing the text\n"
    "  --code-page N  the file's code page by its Windows number, instead of the\n"
    "                 locale's (Linux) or the system's (Windows): 874, 1250 to 1258,\n"
    "                 932, 936, 949 or 950\n"
    "  --             every later argument is an operand, even if it starts with '-'\n"
    "  -h, --help     print this help\n"
    "  --version      print the version\n"
    "\n"
    "Exit status: 0 success; 1 the file is missing, a read or write failed, the text\n"
    "cannot be stored or a key is missing; 2 wrong usage.\n" SYSCFG_FURTHER_HELP "\n";

}  // namespace cli
