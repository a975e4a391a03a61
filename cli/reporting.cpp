#include "cli/reporting.h"

#include <algorithm>
#include <filesystem>

#include "cli/console.h"
#include "config/storable_text.h"
#include "config/store_text.h"
#include "running_client/running_client.h"

namespace cli {
namespace {

constexpr std::string_view kCodePageOption = "--code-page";
const std::string kUnchanged = "; the file is unchanged";
const std::string kNothingWritten = "; nothing written";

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
void WriteComplaint(const std::string& text) {
    WriteStandardError("syscfg: " + text + std::string(LineBreak()));
}

int Fail(const std::string& text) {
    WriteComplaint(text);
    return kFailure;
}

std::string StoreErrorText(platform::ErrorCode error) {
    return config::TrimErrorText(platform::DescribeError(error));
}

// The code pages this system can convert, as a list for a message.
std::string UsableCodePages() {
    std::string list;
    for (const unsigned number : platform::kAnsiCodePageNumbers) {
        if (platform::CodePageOfNumber(number)) {
            list += (list.empty() ? "" : ", ") + std::to_string(number);
        }
    }
    return list;
}

std::string UsageText(const UsageProblem& problem) {
    using Kind = UsageProblem::Kind;
    switch (problem.kind) {
        case Kind::CodePageWithoutNumber:
            return std::string(kCodePageOption) + " needs a code-page number";
        case Kind::UnknownCodePage:
            return std::string(kCodePageOption) + " takes one of " + UsableCodePages() + ", not '" +
                   problem.subject + "'";
        case Kind::UnknownOption:
            return "unknown option '" + problem.subject + "'";
        case Kind::NoCommand:
            return "no command given";
        case Kind::UnknownCommand:
            return "unknown command '" + problem.subject + "'";
        case Kind::WrongOperandCount:
            return "usage: syscfg " + problem.subject + " " + problem.detail;
        case Kind::OptionNotForCommand:
            return problem.subject + " does not go with '" + problem.detail + "'";
        case Kind::NotAKey:
            return "'" + problem.subject + "' is no key: a key is not empty and holds no '='";
        case Kind::NotAnAssignment:
            return "'" + problem.subject + "' is not of the form KEY=VALUE";
    }
    return {};
}

std::string TextProblemText(const TextProblem& problem) {
    switch (problem.kind) {
        case TextProblem::Kind::HoldsNul:
            return "holds a NUL character on line " + std::to_string(problem.line);
        case TextProblem::Kind::NotUtf8:
            return "is not valid UTF-8 on line " + std::to_string(problem.line);
    }
    return {};
}

std::string TextCut(const std::string& path, std::size_t line) {
    return "the text of " + path + " stops at line " + std::to_string(line) + ", cut by a NUL";
}

std::string HowItEnded(const platform::CommandOutcome& outcome) {
    return outcome.end_signal != 0 ? "signal " + std::to_string(outcome.end_signal)
                                   : "exit status " + std::to_string(outcome.exit_status);
}

// Why a write failed: which file, why, and that it is as it was.
std::string WriteFailureText(const std::string& path, const config::StoreOutcome& outcome) {
    using config::StoreResult;
    switch (outcome.result) {
        case StoreResult::Missing:
            return "cannot write " + path + ": there is no such file; none was made";
        case StoreResult::PathNotPlain:
            return "cannot write " + path +
                   " with an administrator's rights: " + config::UnplainPathClause(outcome) + ", " +
                   std::string(config::kPromptWouldNotShow) + kUnchanged;
        case StoreResult::TooLarge:
            return "cannot write " + path + ": the text would take more than " +
                   config::kMaxConfigSizeText + ", " + std::string(config::kFarMoreThanAnyConfig) +
                   kUnchanged;
        case StoreResult::FolderTakesNoFile:
            return "cannot write " + path + ": " + std::string(config::kFolderTakesNoFile) + " (" +
                   StoreErrorText(outcome.error) + "), and " +
                   std::string(config::kRightsWouldNotHelp) + kUnchanged;
        case StoreResult::NotMovableWithRights:
            return "cannot write " + path +
                   ": its folder takes no new file from you, and an administrator's rights save "
                   "only a file named system.cfg" +
                   kUnchanged;
        case StoreResult::NoMoverWithRights: {
            const std::filesystem::path file = std::filesystem::absolute(path);
            return "cannot write " + path + ": its folder " + file.parent_path().string() +
                   " needs an administrator's rights, which this portable copy of syscfg cannot "
                   "ask for; install the editor's Debian package, whose save helper asks for "
                   "them, or make the folder and the file yours (sudo chown \"$USER\" \"" +
                   file.parent_path().string() + "\" \"" + file.string() + "\")" + kUnchanged;
        }
        case StoreResult::MoveFailed:
            return "cannot write " + path +
                   ": the move of the new file into place with an administrator's rights failed "
                   "or was cancelled" +
                   kUnchanged;
        case StoreResult::CannotCreate:
            return "cannot write " + path + ": cannot create " + outcome.path + ": " +
                   StoreErrorText(outcome.error) + kUnchanged;
        case StoreResult::CannotOpen:
            if (!outcome.lock_owner.empty()) {
                return "cannot write " + path + ": cannot take its writers' lock " + outcome.path +
                       ", owned by " + outcome.lock_owner + ": " +
                       (platform::IsInUseError(outcome.error) ? "another save holds it"
                                                              : StoreErrorText(outcome.error)) +
                       kUnchanged;
            }
            return "cannot write " + path + ": " + StoreErrorText(outcome.error) + kUnchanged;
        case StoreResult::CannotWrite:
            return "cannot write " + path + ": " +
                   (outcome.with_rights ? "cannot write " + outcome.path + ": " : "") +
                   StoreErrorText(outcome.error) + kUnchanged;
        default:
            return "cannot write " + path + ": " + StoreErrorText(outcome.error) + kUnchanged;
    }
}

}  // namespace

int ReportUsageProblem(const UsageProblem& problem) {
    WriteComplaint(UsageText(problem) + " (see syscfg --help)");
    return kWrongUsage;
}

// Command-line arguments are UTF-8 on every platform; on POSIX nothing has checked that before.
int ReportArgumentNotUtf8(const std::string& argument) {
    WriteComplaint("'" + argument + "' is not valid UTF-8");
    return kWrongUsage;
}

int ReportCannotWriteStandardOutput(platform::ErrorCode error) {
    return Fail("cannot write to standard output: " + platform::DescribeError(error));
}

int ReportCannotReadStandardInput(platform::ErrorCode error) {
    return Fail("cannot read standard input: " + platform::DescribeError(error));
}

int ReportStandardInputTooLarge() {
    return Fail(std::string("standard input holds more than ") + config::kMaxConfigSizeText + ", " +
                std::string(config::kFarMoreThanAnyConfig) + kNothingWritten);
}

int ReportTextProblem(TextSource source, const TextProblem& problem) {
    return Fail((source == TextSource::StandardInput ? "standard input " : "the edited text ") +
                TextProblemText(problem) + kNothingWritten);
}

int ReportNoKey(const std::string& key, const std::string& path) {
    return Fail("no key '" + key + "' in " + path);
}

int ReportKeyInHeader(const std::string& key, const std::string& path, std::size_t line) {
    return Fail("cannot set '" + key + "': in " + path + " it is on line " + std::to_string(line) +
                ", in the header, and set changes only from the fourth line on "
                "(--add appends it there)");
}

int ReportNoKeyToSet(const std::string& key, const std::string& path) {
    return Fail("no key '" + key + "' in " + path + " (--add appends it)");
}

int ReportNoLineToAddTo(const std::string& key, const std::string& path) {
    return Fail("cannot add '" + key + "': " + path +
                " has fewer than three lines, and settings start on the fourth");
}

int ReportReadFailure(const std::string& path, const config::StoreOutcome& outcome) {
    using config::StoreResult;
    switch (outcome.result) {
        case StoreResult::Missing:
            return Fail("cannot read " + path + ": there is no such file");
        case StoreResult::TooLarge:
            return Fail("cannot read " + path + ": it holds more than " +
                        config::kMaxConfigSizeText + ", " +
                        std::string(config::kFarMoreThanAnyConfig));
        case StoreResult::CannotOpen:
            return Fail("cannot open " + path + ": " + StoreErrorText(outcome.error));
        default:
            return Fail("cannot read " + path + ": " + StoreErrorText(outcome.error));
    }
}

int ReportTextCutShown(const std::string& path, std::size_t line) {
    WriteComplaint(TextCut(path, line) + "; what follows it is not shown");
    return kSuccess;
}

int ReportTextCutNotRewritten(const std::string& path, std::size_t line) {
    return Fail(TextCut(path, line) +
                "; writing would drop everything after it, so nothing is written");
}

int ReportUnstorableLine(const std::string& path, const config::UnstorableLine& line,
                         platform::CodePage code_page) {
    std::string text = "cannot write " + path + ": line " + std::to_string(line.number) +
                       " would not come back as it is:";
    for (const std::string& clause :
         config::UnstorableCharacterClauses(translations::Catalogue(), line, code_page)) {
        text += " " + clause + ";";
    }
    if (std::ranges::any_of(line.characters, [](const config::UnstorableCharacter& each) {
            return each.fault == config::StorageFault::StoredAsTwin;
        })) {
        text += " --replace-twins stores the twins in their place;";
    }
    return Fail(text + " nothing written");
}

void ReportClientRunning() { WriteMessage(running_client::kClientRunningWarning); }

void ReportAskingForRights(const std::string& path) {
    WriteComplaint(path +
                   ": its folder takes no new file from you; asking for an administrator's "
                   "rights to move the new file into place");
}

// A terminal's user reads pkexec's own words too, as with any command that runs it.
void ReportMoverSaid(std::string_view words) {
    if (!words.empty()) {
        WriteStandardError(words);
    }
}

void ReportNoAgent() { WriteMessage(config::kNoAgentMessage); }

int ReportWriteFailure(const std::string& path, const config::StoreOutcome& outcome) {
    return Fail(WriteFailureText(path, outcome));
}

int ReportChangedMeanwhile(const std::string& path) {
    return Fail(path + " " + std::string(config::kChangedByAnotherProgram) + kNothingWritten);
}

void ReportChangedMeanwhileReadingAgain(const std::string& path) {
    WriteComplaint(path + " " + std::string(config::kChangedByAnotherProgram) +
                   "; reading it again to make the change anew");
}

int ReportCannotCreateTextFile(const std::string& text_path, platform::ErrorCode error) {
    return Fail("cannot create " + text_path + ": " + platform::DescribeError(error));
}

int ReportCannotReadBack(const std::string& text_path, platform::ErrorCode error) {
    return Fail("cannot read back " + text_path + ": " + platform::DescribeError(error));
}

int ReportNoChanges() {
    WriteComplaint("no changes" + kNothingWritten);
    return kSuccess;
}

int ReportCannotRunEditor(const std::string& editor, platform::ErrorCode error) {
    return Fail("cannot run the editor '" + editor + "': " + platform::DescribeError(error));
}

int ReportEditorFailed(const std::string& editor, const platform::CommandOutcome& outcome) {
    return Fail("the editor '" + editor + "' failed (" + HowItEnded(outcome) + ")" +
                kNothingWritten);
}

void ReportEditedTextKept(const std::string& text_path) {
    WriteComplaint("your edited text is kept in " + text_path);
}

int ReportUnexpected(const std::exception& error) { return Fail(error.what()); }

}  // namespace cli
