#include "cli/reporting.h"

#include <algorithm>
#include <filesystem>

#include "cli/console.h"
#include "config/storable_text.h"
#include "config/store_text.h"
#include "running_client/running_client.h"

// Each message is one whole sentence of the catalogue, the names and numbers in it filled in by
// Format, so that a translation may put them where its language wants them.
namespace cli {
namespace {

using translations::Catalogue;
using translations::Format;

// The editor's messages (the running client's warning, the missing polkit agent), worded exactly
// as the window shows them; a "\r\n" inside one starts a new line.
void WriteMessage(std::string_view text) {
    std::string lines;
    std::string_view rest = text;
    for (std::size_t end; (end = rest.find("\r\n")) != std::string_view::npos;) {
        lines.append(rest.substr(0, end)).append(LineBreak());
        rest.remove_prefix(end + 2);
    }
    lines.append(rest).append(LineBreak());
    WriteStandardError(lines);
}

// syscfg's own complaints: "syscfg: " and one line.
void WriteComplaint(std::string_view text) {
    WriteStandardError("syscfg: " + std::string(text) + std::string(LineBreak()));
}

int Fail(std::string_view text) {
    WriteComplaint(text);
    return kFailure;
}

std::string StoreErrorText(platform::ErrorCode error) {
    return config::TrimErrorText(platform::DescribeError(error));
}

// The code pages this system can convert, as a list for a message.
std::string UsableCodePages(const Catalogue& catalogue) {
    std::string list;
    for (const unsigned number : platform::kAnsiCodePageNumbers) {
        if (!platform::CodePageOfNumber(number)) {
            continue;
        }
        const std::string each = std::to_string(number);
        // TRANSLATORS: joins the items of a list, here code-page numbers ("874, 1250"); the
        // first %s is the list so far, the second the next item.
        list = list.empty() ? each : Format(catalogue.TranslateIn("list", "%s, %s"), {list, each});
    }
    return list;
}

std::string UsageText(const Catalogue& catalogue, const UsageProblem& problem) {
    using Kind = UsageProblem::Kind;
    switch (problem.kind) {
        case Kind::CodePageWithoutNumber:
            return std::string(catalogue.Translate(
                // TRANSLATORS: --code-page and syscfg --help are typed as they are, untranslated.
                "--code-page needs a code-page number (see syscfg --help)"));
        case Kind::UnknownCodePage:
            return Format(catalogue.Translate(
                              // TRANSLATORS: the first %s is the list of code-page numbers that may
                              // be given, the second what the user gave instead.
                              "--code-page takes one of %s, not '%s' (see syscfg --help)"),
                          {UsableCodePages(catalogue), problem.subject});
        case Kind::UnknownOption:
            // TRANSLATORS: %s is the option the user typed.
            return Format(catalogue.Translate("unknown option '%s' (see syscfg --help)"),
                          {problem.subject});
        case Kind::NoCommand:
            return std::string(catalogue.Translate("no command given (see syscfg --help)"));
        case Kind::UnknownCommand:
            // TRANSLATORS: %s is the command the user typed.
            return Format(catalogue.Translate("unknown command '%s' (see syscfg --help)"),
                          {problem.subject});
        case Kind::WrongOperandCount:
            // TRANSLATORS: how a command is typed: the first %s is the command ("get"), the
            // second what follows it ("FILE KEY"), both untranslated.
            return Format(catalogue.Translate("usage: syscfg %s %s (see syscfg --help)"),
                          {problem.subject, problem.detail});
        case Kind::OptionNotForCommand:
            // TRANSLATORS: the first %s is an option ("--raw"), the second a command ("set").
            return Format(catalogue.Translate("%s does not go with '%s' (see syscfg --help)"),
                          {problem.subject, problem.detail});
        case Kind::NotAKey:
            // TRANSLATORS: %s is what the user gave as a key.
            return Format(catalogue.Translate("'%s' is no key: a key is not empty and holds no "
                                              "'=' (see syscfg --help)"),
                          {problem.subject});
        case Kind::NotAnAssignment:
            return Format(catalogue.Translate(
                              // TRANSLATORS: %s is what the user gave; KEY=VALUE stays as it is.
                              "'%s' is not of the form KEY=VALUE (see syscfg --help)"),
                          {problem.subject});
    }
    return {};
}

std::string_view TextProblemPattern(const Catalogue& catalogue, TextSource source,
                                    TextProblem::Kind kind) {
    const bool holds_nul = kind == TextProblem::Kind::HoldsNul;
    if (source == TextSource::StandardInput) {
        return holds_nul ? catalogue.Translate(
                               // TRANSLATORS: %s is a line's number of the text read from
                               // standard input.
                               "standard input holds a NUL character on line %s; nothing written")
                         : catalogue.Translate(
                               // TRANSLATORS: %s is a line's number of the text read from
                               // standard input.
                               "standard input is not valid UTF-8 on line %s; nothing written");
    }
    return holds_nul ? catalogue.Translate(
                           // TRANSLATORS: %s is a line's number of the text that the user edited
                           // in a text editor.
                           "the edited text holds a NUL character on line %s; nothing written")
                     : catalogue.Translate(
                           // TRANSLATORS: %s is a line's number of the text that the user edited
                           // in a text editor.
                           "the edited text is not valid UTF-8 on line %s; nothing written");
}

// For PathNotPlain: which path holds what the administrator would not read as it is in the
// password prompt, the file's own or that of the temporary folder the save goes through.
std::string UnplainPathText(const Catalogue& catalogue, const std::string& path,
                            const config::StoreOutcome& outcome) {
    const std::string code = config::UnplainCode(outcome.unplain);
    if (outcome.unplain_temp_folder.empty()) {
        return Format(
            outcome.unplain.not_utf8
                ? catalogue.Translate(
                      // TRANSLATORS: %1$s is the config file's path, %2$s a byte
                      // ("0xFF").
                      "cannot write %1$s with an administrator's rights: its path holds "
                      "the byte %2$s, which is not UTF-8, which the password prompt would "
                      "not show as it is; the file is unchanged")
                : catalogue.Translate(
                      // TRANSLATORS: %1$s is the config file's path, %2$s a character's
                      // code point ("U+202E").
                      "cannot write %1$s with an administrator's rights: its path holds "
                      "%2$s, which the password prompt would not show as it is; the file "
                      "is unchanged"),
            {path, code});
    }
    return Format(outcome.unplain.not_utf8
                      ? catalogue.Translate(
                            // TRANSLATORS: %1$s is the config file's path, %2$s the path of the
                            // temporary folder the save goes through, %3$s a byte ("0xFF").
                            "cannot write %1$s with an administrator's rights: the path of the "
                            "temporary folder %2$s holds the byte %3$s, which is not UTF-8, which "
                            "the password prompt would not show as it is; the file is unchanged")
                      : catalogue.Translate(
                            // TRANSLATORS: %1$s is the config file's path, %2$s the path of the
                            // temporary folder the save goes through, %3$s a character's code
                            // point ("U+202E").
                            "cannot write %1$s with an administrator's rights: the path of the "
                            "temporary folder %2$s holds %3$s, which the password prompt would not "
                            "show as it is; the file is unchanged"),
                  {path, outcome.unplain_temp_folder, code});
}

// Why a write failed: which file, why, and that it is as it was.
std::string WriteFailureText(const Catalogue& catalogue, const std::string& path,
                             const config::StoreOutcome& outcome) {
    using config::StoreResult;
    switch (outcome.result) {
        case StoreResult::Missing:
            return Format(catalogue.Translate(
                              // TRANSLATORS: %s is the config file's path.
                              "cannot write %s: there is no such file; none was made"),
                          {path});
        case StoreResult::PathNotPlain:
            return UnplainPathText(catalogue, path, outcome);
        case StoreResult::TooLarge:
            // TRANSLATORS: %1$s is the config file's path, %2$s a size ("64 MiB").
            return Format(catalogue.Translate("cannot write %1$s: the text would take more than "
                                              "%2$s, far more than any system.cfg; the file is "
                                              "unchanged"),
                          {path, catalogue.Translate(config::kMaxConfigSizeText)});
        case StoreResult::FolderTakesNoFile:
            // TRANSLATORS: %1$s is the config file's path, %2$s the system's words for why.
            return Format(catalogue.Translate("cannot write %1$s: its folder takes no new file "
                                              "(%2$s), and an administrator's rights would not "
                                              "change that; the file is unchanged"),
                          {path, StoreErrorText(outcome.error)});
        case StoreResult::NotMovableWithRights:
            // TRANSLATORS: %s is the config file's path.
            return Format(catalogue.Translate("cannot write %s: its folder takes no new file from "
                                              "you, and an administrator's rights save only a "
                                              "file named system.cfg; the file is unchanged"),
                          {path});
        case StoreResult::NoMoverWithRights: {
            const std::filesystem::path file = std::filesystem::absolute(path);
            return Format(
                catalogue.Translate(
                    // TRANSLATORS: %1$s is the config file's path as the user gave it, %2$s its
                    // folder and %3$s its whole path; the command in parentheses is typed as it is.
                    "cannot write %1$s: its folder %2$s needs an administrator's rights, which "
                    "this portable copy of syscfg cannot ask for; install the editor's Debian "
                    "package, whose save helper asks for them, or make the folder and the file "
                    "yours (sudo chown \"$USER\" \"%2$s\" \"%3$s\"); the file is unchanged"),
                {path, file.parent_path().string(), file.string()});
        }
        case StoreResult::MoveFailed:
            // TRANSLATORS: %s is the config file's path.
            return Format(catalogue.Translate("cannot write %s: the move of the new file into "
                                              "place with an administrator's rights failed or was "
                                              "cancelled; the file is unchanged"),
                          {path});
        case StoreResult::CannotCreate:
            return Format(catalogue.Translate(
                              // TRANSLATORS: %1$s is the config file's path, %2$s the path of a
                              // file the save makes beside it, %3$s the system's words for why.
                              "cannot write %1$s: cannot create %2$s: %3$s; the file is unchanged"),
                          {path, outcome.path, StoreErrorText(outcome.error)});
        case StoreResult::CannotOpen:
            if (!outcome.lock_owner.empty() && platform::IsInUseError(outcome.error)) {
                // TRANSLATORS: %1$s is the config file's path, %2$s the path of its lock file,
                // %3$s the lock file's owner ("alice (uid 1000)").
                return Format(catalogue.Translate("cannot write %1$s: cannot take its writers' "
                                                  "lock %2$s, owned by %3$s: another save holds "
                                                  "it; the file is unchanged"),
                              {path, outcome.path, outcome.lock_owner});
            }
            if (!outcome.lock_owner.empty()) {
                return Format(
                    catalogue.Translate(
                        // TRANSLATORS: %1$s is the config file's path, %2$s the path of its lock
                        // file, %3$s the lock file's owner ("alice (uid 1000)"), %4$s the system's
                        // words for why.
                        "cannot write %1$s: cannot take its writers' "
                        "lock %2$s, owned by %3$s: %4$s; the file is "
                        "unchanged"),
                    {path, outcome.path, outcome.lock_owner, StoreErrorText(outcome.error)});
            }
            break;
        case StoreResult::CannotWrite:
            if (outcome.with_rights) {
                // TRANSLATORS: %1$s is the config file's path, %2$s the path of the new file
                // written with an administrator's rights, %3$s the system's words for why.
                return Format(catalogue.Translate("cannot write %1$s: cannot write %2$s: %3$s; the "
                                                  "file is unchanged"),
                              {path, outcome.path, StoreErrorText(outcome.error)});
            }
            break;
        default:
            break;
    }
    // TRANSLATORS: %1$s is the config file's path, %2$s the system's words for why.
    return Format(catalogue.Translate("cannot write %1$s: %2$s; the file is unchanged"),
                  {path, StoreErrorText(outcome.error)});
}

}  // namespace

int ReportUsageProblem(const Catalogue& catalogue, const UsageProblem& problem) {
    WriteComplaint(UsageText(catalogue, problem));
    return kWrongUsage;
}

// Command-line arguments are UTF-8 on every platform; on POSIX nothing has checked that before.
int ReportArgumentNotUtf8(const Catalogue& catalogue, const std::string& argument) {
    // TRANSLATORS: %s is an argument the user gave.
    WriteComplaint(Format(catalogue.Translate("'%s' is not valid UTF-8"), {argument}));
    return kWrongUsage;
}

int ReportCannotWriteStandardOutput(const Catalogue& catalogue, platform::ErrorCode error) {
    // TRANSLATORS: %s is the system's words for why.
    return Fail(Format(catalogue.Translate("cannot write to standard output: %s"),
                       {platform::DescribeError(error)}));
}

int ReportCannotReadStandardInput(const Catalogue& catalogue, platform::ErrorCode error) {
    // TRANSLATORS: %s is the system's words for why.
    return Fail(Format(catalogue.Translate("cannot read standard input: %s"),
                       {platform::DescribeError(error)}));
}

int ReportStandardInputTooLarge(const Catalogue& catalogue) {
    // TRANSLATORS: %s is a size ("64 MiB").
    return Fail(Format(catalogue.Translate("standard input holds more than %s, far more than any "
                                           "system.cfg; nothing written"),
                       {catalogue.Translate(config::kMaxConfigSizeText)}));
}

int ReportTextProblem(const Catalogue& catalogue, TextSource source, const TextProblem& problem) {
    return Fail(Format(TextProblemPattern(catalogue, source, problem.kind),
                       {std::to_string(problem.line)}));
}

int ReportNoKey(const Catalogue& catalogue, const std::string& key, const std::string& path) {
    // TRANSLATORS: the first %s is a key of the file's settings, the second the file's path.
    return Fail(Format(catalogue.Translate("no key '%s' in %s"), {key, path}));
}

int ReportKeyInHeader(const Catalogue& catalogue, const std::string& key, const std::string& path,
                      std::size_t line) {
    // TRANSLATORS: %1$s is a key of the file's settings, %2$s the file's path, %3$s a line's
    // number; set and --add are typed as they are.
    return Fail(Format(catalogue.Translate("cannot set '%1$s': in %2$s it is on line %3$s, in the "
                                           "header, and set changes only from the fourth line on "
                                           "(--add appends it there)"),
                       {key, path, std::to_string(line)}));
}

int ReportNoKeyToSet(const Catalogue& catalogue, const std::string& key, const std::string& path) {
    // TRANSLATORS: the first %s is a key of the file's settings, the second the file's path;
    // --add is typed as it is.
    return Fail(Format(catalogue.Translate("no key '%s' in %s (--add appends it)"), {key, path}));
}

int ReportNoLineToAddTo(const Catalogue& catalogue, const std::string& key,
                        const std::string& path) {
    // TRANSLATORS: the first %s is a key of the file's settings, the second the file's path.
    return Fail(Format(catalogue.Translate("cannot add '%s': %s has fewer than three lines, and "
                                           "settings start on the fourth"),
                       {key, path}));
}

int ReportReadFailure(const Catalogue& catalogue, const std::string& path,
                      const config::StoreOutcome& outcome) {
    using config::StoreResult;
    switch (outcome.result) {
        case StoreResult::Missing:
            return Fail(Format(catalogue.Translate(
                                   // TRANSLATORS: %s is the config file's path.
                                   "cannot read %s: there is no such file"),
                               {path}));
        case StoreResult::TooLarge:
            // TRANSLATORS: %1$s is the config file's path, %2$s a size ("64 MiB").
            return Fail(Format(catalogue.Translate("cannot read %1$s: it holds more than %2$s, far "
                                                   "more than any system.cfg"),
                               {path, catalogue.Translate(config::kMaxConfigSizeText)}));
        case StoreResult::CannotOpen:
            // TRANSLATORS: %1$s is the config file's path, %2$s the system's words for why.
            return Fail(Format(catalogue.Translate("cannot open %1$s: %2$s"),
                               {path, StoreErrorText(outcome.error)}));
        default:
            // TRANSLATORS: %1$s is the config file's path, %2$s the system's words for why.
            return Fail(Format(catalogue.Translate("cannot read %1$s: %2$s"),
                               {path, StoreErrorText(outcome.error)}));
    }
}

int ReportTextCutShown(const Catalogue& catalogue, const std::string& path, std::size_t line) {
    // TRANSLATORS: %1$s is the config file's path, %2$s a line's number; NUL is the character
    // U+0000.
    WriteComplaint(Format(catalogue.Translate("the text of %1$s stops at line %2$s, cut by a NUL; "
                                              "what follows it is not shown"),
                          {path, std::to_string(line)}));
    return kSuccess;
}

int ReportTextCutNotRewritten(const Catalogue& catalogue, const std::string& path,
                              std::size_t line) {
    // TRANSLATORS: %1$s is the config file's path, %2$s a line's number; NUL is the character
    // U+0000.
    return Fail(Format(catalogue.Translate("the text of %1$s stops at line %2$s, cut by a NUL; "
                                           "writing would drop everything after it, so nothing "
                                           "is written"),
                       {path, std::to_string(line)}));
}

int ReportUnstorableLine(const Catalogue& catalogue, const std::string& path,
                         const config::UnstorableLine& line, platform::CodePage code_page) {
    std::vector<std::string> clauses =
        config::UnstorableCharacterClauses(catalogue, line, code_page);
    if (std::ranges::any_of(line.characters, [](const config::UnstorableCharacter& each) {
            return each.fault == config::StorageFault::StoredAsTwin;
        })) {
        clauses.emplace_back(catalogue.Translate(
            // TRANSLATORS: --replace-twins is typed as it is; a twin is the character that the code
            // page stores in the place of one that looks alike.
            "--replace-twins stores the twins in their place"));
    }
    std::string reasons;
    for (const std::string& clause : clauses) {
        reasons = reasons.empty() ? clause
                                  : Format(catalogue.TranslateIn(
                                               // TRANSLATORS: joins the reasons why a line cannot
                                               // be stored, each a clause of its own; the first %s
                                               // is the reasons so far, the second the next one.
                                               "list of clauses", "%s; %s"),
                                           {reasons, clause});
    }
    // TRANSLATORS: %1$s is the config file's path, %2$s a line's number, %3$s the reasons, each
    // naming characters that the file's code page cannot carry.
    return Fail(Format(catalogue.Translate("cannot write %1$s: line %2$s would not come back as it "
                                           "is: %3$s; nothing written"),
                       {path, std::to_string(line.number), reasons}));
}

void ReportClientRunning(const Catalogue& catalogue) {
    WriteMessage(catalogue.Translate(running_client::kClientRunningWarning));
}

void ReportAskingForRights(const Catalogue& catalogue, const std::string& path) {
    // TRANSLATORS: %s is the config file's path.
    WriteComplaint(Format(catalogue.Translate("%s: its folder takes no new file from you; asking "
                                              "for an administrator's rights to move the new file "
                                              "into place"),
                          {path}));
}

// A terminal's user reads pkexec's own words too, as with any command that runs it.
void ReportMoverSaid(std::string_view words) {
    if (!words.empty()) {
        WriteStandardError(words);
    }
}

void ReportNoAgent(const Catalogue& catalogue) {
    WriteMessage(catalogue.Translate(config::kNoAgentMessage));
}

int ReportWriteFailure(const Catalogue& catalogue, const std::string& path,
                       const config::StoreOutcome& outcome) {
    return Fail(WriteFailureText(catalogue, path, outcome));
}

int ReportChangedMeanwhile(const Catalogue& catalogue, const std::string& path) {
    // TRANSLATORS: %s is the config file's path.
    return Fail(Format(catalogue.Translate("%s was changed by another program since it was read; "
                                           "nothing written"),
                       {path}));
}

void ReportChangedMeanwhileReadingAgain(const Catalogue& catalogue, const std::string& path) {
    // TRANSLATORS: %s is the config file's path; syscfg makes the user's change again on what
    // the other program wrote.
    WriteComplaint(Format(catalogue.Translate("%s was changed by another program since it was "
                                              "read; reading it again to make the change anew"),
                          {path}));
}

int ReportCannotCreateTextFile(const Catalogue& catalogue, const std::string& text_path,
                               platform::ErrorCode error) {
    // TRANSLATORS: %1$s is the path of the text file made for the text editor, %2$s the
    // system's words for why.
    return Fail(Format(catalogue.Translate("cannot create %1$s: %2$s"),
                       {text_path, platform::DescribeError(error)}));
}

int ReportCannotReadBack(const Catalogue& catalogue, const std::string& text_path,
                         platform::ErrorCode error) {
    // TRANSLATORS: %1$s is the path of the text file the text editor changed, %2$s the system's
    // words for why.
    return Fail(Format(catalogue.Translate("cannot read back %1$s: %2$s"),
                       {text_path, platform::DescribeError(error)}));
}

int ReportNoChanges(const Catalogue& catalogue) {
    WriteComplaint(catalogue.Translate("no changes; nothing written"));
    return kSuccess;
}

int ReportCannotRunEditor(const Catalogue& catalogue, const std::string& editor,
                          platform::ErrorCode error) {
    // TRANSLATORS: %1$s is the text editor's command, %2$s the system's words for why.
    return Fail(Format(catalogue.Translate("cannot run the editor '%1$s': %2$s"),
                       {editor, platform::DescribeError(error)}));
}

int ReportEditorFailed(const Catalogue& catalogue, const std::string& editor,
                       const platform::CommandOutcome& outcome) {
    if (outcome.end_signal != 0) {
        // TRANSLATORS: %1$s is the text editor's command, %2$s the number of the signal that
        // ended it.
        return Fail(Format(catalogue.Translate("the editor '%1$s' failed (signal %2$s); nothing "
                                               "written"),
                           {editor, std::to_string(outcome.end_signal)}));
    }
    // TRANSLATORS: %1$s is the text editor's command, %2$s the number it ended with.
    return Fail(Format(catalogue.Translate("the editor '%1$s' failed (exit status %2$s); nothing "
                                           "written"),
                       {editor, std::to_string(outcome.exit_status)}));
}

void ReportEditedTextKept(const Catalogue& catalogue, const std::string& text_path) {
    // TRANSLATORS: %s is the path of the text file that holds the user's edits.
    WriteComplaint(Format(catalogue.Translate("your edited text is kept in %s"), {text_path}));
}

int ReportUnexpected(const std::exception& error) { return Fail(error.what()); }

}  // namespace cli
