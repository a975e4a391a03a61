#include "cli/help_text.h"

#include <array>
#include <string_view>

namespace cli {
namespace {

using translations::TranslatableText;

// A command or option as it is typed, and what it does. A description may run over several lines,
// "\n" between them: a translator breaks them where the language wants, and each line after the
// first is indented to the column of the first.
struct HelpEntry {
    std::string_view term;
    std::string_view description;
};

constexpr std::size_t kCommandColumn = 25;
constexpr std::array<HelpEntry, 6> kCommands{{
    // TRANSLATORS: what a command of syscfg does, in the help's list of commands; keep each line
    // under 55 columns. The words in capitals (FILE, KEY) and the variables ($VISUAL) are typed
    // as they are.
    {"show FILE", TranslatableText("print the decoded lines")},
    // TRANSLATORS: encode is a command of syscfg, typed as it is.
    {"decode FILE", TranslatableText("the same, as the partner of encode")},
    // TRANSLATORS: what a command of syscfg does, in the help; see "print the decoded lines".
    {"encode FILE", TranslatableText("store the text read from standard input in FILE")},
    // TRANSLATORS: what a command of syscfg does, in the help; see "print the decoded lines".
    {"edit FILE", TranslatableText("edit the text in $VISUAL, $EDITOR or a default one")},
    // TRANSLATORS: what a command of syscfg does, in the help; see "print the decoded lines".
    {"get FILE KEY", TranslatableText("print the value of the first line KEY=... (line 4 on)")},
    // TRANSLATORS: what a command of syscfg does, in the help; see "print the decoded lines".
    {"set FILE KEY=VALUE...", TranslatableText("set every line KEY=... (line 4 on) to KEY=VALUE")},
}};

constexpr std::size_t kOptionColumn = 17;
constexpr std::array<HelpEntry, 7> kOptions{{
    // TRANSLATORS: what an option of syscfg does, in the help's list of options; keep each line
    // under 63 columns and break the longer ones with \n. Command names (show, set), the words
    // in capitals and options (-h, --help) are typed as they are.
    {"--raw", TranslatableText("the code page's own bytes, not UTF-8 (show, decode, encode, get)")},
    // TRANSLATORS: what an option of syscfg does, in the help; see "the code page's own bytes...".
    {"--add", TranslatableText("set: append KEY=VALUE when FILE has no such line")},
    {"--replace-twins",
     TranslatableText(
         // TRANSLATORS: what an option of syscfg does, in the help; keep each line under 63
         // columns, breaking them with \n. set, encode, edit are commands, typed as they are.
         "set, encode, edit: store each character that the code page\n"
         "lacks but has a twin of (the wave dash in Shift JIS) as that\n"
         "twin, instead of refusing the text")},
    {"--code-page N",
     TranslatableText(
         // TRANSLATORS: what an option of syscfg does, in the help; keep each line under 63
         // columns, breaking them with \n.
         "the file's code page by its Windows number, instead of the\n"
         "locale's (Linux) or the system's (Windows): 874, 1250 to 1258,\n"
         "932, 936, 949 or 950")},
    // TRANSLATORS: what an option of syscfg does, in the help; see "the code page's own bytes...".
    {"--", TranslatableText("every later argument is an operand, even if it starts with '-'")},
    // TRANSLATORS: what an option of syscfg does, in the help; see "the code page's own bytes...".
    {"-h, --help", TranslatableText("print this help")},
    // TRANSLATORS: what an option of syscfg does, in the help; see "the code page's own bytes...".
    {"--version", TranslatableText("print the version")},
}};

// Where the rest is told: the manual page where there is one, the read-me beside the program on
// Windows.
#ifdef _WIN32
constexpr std::string_view kFurtherHelp = TranslatableText(
    // TRANSLATORS: README.txt and syscfg.exe are file names.
    "README.txt, beside syscfg.exe, tells the rest.");
#else
// TRANSLATORS: "man syscfg" is the command that shows the manual page.
constexpr std::string_view kFurtherHelp = TranslatableText("man syscfg tells the rest.");
#endif

// The terms from the second column, each description from `column`; a term too long for its
// column has a line of its own.
std::string Table(const translations::Catalogue& catalogue, const auto& entries,
                  std::size_t column) {
    const std::string indent(column, ' ');
    std::string table;
    for (const HelpEntry& entry : entries) {
        std::string line = "  " + std::string(entry.term);
        line += line.size() + 2 > column ? "\n" + indent : std::string(column - line.size(), ' ');
        std::string_view description = catalogue.Translate(entry.description);
        for (std::size_t end; (end = description.find('\n')) != std::string_view::npos;) {
            line.append(description.substr(0, end)).append("\n").append(indent);
            description.remove_prefix(end + 1);
        }
        table += line.append(description).append("\n");
    }
    return table;
}

}  // namespace

std::string HelpText(const translations::Catalogue& catalogue) {
    std::string text = translations::Format(
        // TRANSLATORS: %s is how syscfg is typed, kept as it is.
        catalogue.Translate("Usage: %s"), {"syscfg COMMAND [OPTION...] FILE [ARGUMENT...]"});
    text += "\n";
    text +=
        catalogue.Translate("Reads and changes the Kelvra game's system.cfg in its stored form.");
    // TRANSLATORS: the heading of the help's list of commands.
    text.append("\n\n").append(catalogue.Translate("Commands:")).append("\n");
    text += Table(catalogue, kCommands, kCommandColumn);
    // TRANSLATORS: the heading of the help's list of options.
    text.append("\n").append(catalogue.Translate("Options:")).append("\n");
    text += Table(catalogue, kOptions, kOptionColumn);
    text += "\n";
    text += catalogue.Translate(
        // TRANSLATORS: the exit statuses 0, 1 and 2 of syscfg and what each means; keep each line
        // under 80 columns, breaking them with \n where the language wants.
        "Exit status: 0 success; 1 the file is missing, a read or write failed, the text\n"
        "cannot be stored or a key is missing; 2 wrong usage.");
    text.append("\n").append(catalogue.Translate(kFurtherHelp)).append("\n");
    return text;
}

}  // namespace cli
