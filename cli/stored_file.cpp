#include "cli/stored_file.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "cli/reporting.h"
#include "cli/syscfg.h"
#include "config/path_parts.h"
#include "config/storable.h"
#include "config/storable_text.h"
#include "config/store.h"
#include "config/store_text.h"
#include "platform/file_mover.h"
#include "platform/file_system.h"
#include "running_client/running_client.h"

namespace cli {
namespace {

// An internal status, never syscfg's own: the file was changed after it was read.
constexpr int kChangedMeanwhile = -1;
// How often `set` and its kind read and change the file again when another program saved it
// first; each time may ask for the administrator's password once more.
constexpr int kRewriteAttempts = 5;
// After the refusal of characters that the code page stores only as their twins.
constexpr const char* kReplaceTwinsHint = " --replace-twins stores the twins in their place;";
const std::string kChangedMeanwhileText =
    " " + std::string(config::kChangedByAnotherProgram) + "; nothing written";

// The path the store is given for the file the user named. The store looks for the file's
// folder, and a bare file name has none in it: that is the current folder's file.
std::string StorePath(const std::string& path) {
    return config::FolderPart(path).empty() && !path.empty()
               ? std::string(".") + platform::PreferredFolderDelimiter() + path
               : path;
}

std::string SystemText(platform::ErrorCode error) {
    return config::TrimErrorText(platform::DescribeError(error));
}

// What went wrong with a read, in syscfg's words: which file, and why.
std::string ReadFailure(const std::string& path, const config::StoreOutcome& outcome) {
    using config::StoreResult;
    switch (outcome.result) {
        case StoreResult::Missing:
            return "cannot read " + path + ": there is no such file";
        case StoreResult::TooLarge:
            return "cannot read " + path + ": it holds more than " + config::kMaxConfigSizeText +
                   ", " + std::string(config::kFarMoreThanAnyConfig);
        case StoreResult::CannotOpen:
            return "cannot open " + path + ": " + SystemText(outcome.error);
        default:
            return "cannot read " + path + ": " + SystemText(outcome.error);
    }
}

// What went wrong with a write, in syscfg's words: which file, why, and that it is as it was.
std::string WriteFailure(const std::string& path, const config::StoreOutcome& outcome) {
    using config::StoreResult;
    const std::string unchanged = "; the file is unchanged";
    switch (outcome.result) {
        case StoreResult::Missing:
            return "cannot write " + path + ": there is no such file; none was made";
        case StoreResult::PathNotPlain:
            return "cannot write " + path +
                   " with an administrator's rights: " + config::UnplainPathClause(outcome) + ", " +
                   std::string(config::kPromptWouldNotShow) + unchanged;
        case StoreResult::TooLarge:
            return "cannot write " + path + ": the text would take more than " +
                   config::kMaxConfigSizeText + ", " + std::string(config::kFarMoreThanAnyConfig) +
                   unchanged;
        case StoreResult::FolderTakesNoFile:
            return "cannot write " + path + ": " + std::string(config::kFolderTakesNoFile) + " (" +
                   SystemText(outcome.error) + "), and " +
                   std::string(config::kRightsWouldNotHelp) + unchanged;
        case StoreResult::NotMovableWithRights:
            return "cannot write " + path +
                   ": its folder takes no new file from you, and an administrator's rights save "
                   "only a file named system.cfg" +
                   unchanged;
        case StoreResult::NoMoverWithRights: {
            const std::filesystem::path file = std::filesystem::absolute(path);
            return "cannot write " + path + ": its folder " + file.parent_path().string() +
                   " needs an administrator's rights, which this portable copy of syscfg cannot "
                   "ask for; install the editor's Debian package, whose save helper asks for "
                   "them, or make the folder and the file yours (sudo chown \"$USER\" \"" +
                   file.parent_path().string() + "\" \"" + file.string() + "\")" + unchanged;
        }
        case StoreResult::MoveFailed:
            return "cannot write " + path +
                   ": the move of the new file into place with an administrator's rights failed "
                   "or was cancelled" +
                   unchanged;
        case StoreResult::CannotCreate:
            return "cannot write " + path + ": cannot create " + outcome.path + ": " +
                   SystemText(outcome.error) + unchanged;
        case StoreResult::CannotOpen:
            if (!outcome.lock_owner.empty()) {
                return "cannot write " + path + ": cannot take its writers' lock " + outcome.path +
                       ", owned by " + outcome.lock_owner + ": " +
                       (platform::IsInUseError(outcome.error) ? "another save holds it"
                                                              : SystemText(outcome.error)) +
                       unchanged;
            }
            return "cannot write " + path + ": " + SystemText(outcome.error) + unchanged;
        case StoreResult::CannotWrite:
            return "cannot write " + path + ": " +
                   (outcome.with_rights ? "cannot write " + outcome.path + ": " : "") +
                   SystemText(outcome.error) + unchanged;
        default:
            return "cannot write " + path + ": " + SystemText(outcome.error) + unchanged;
    }
}

// ReadStoredFile, through `hold` when one is given.
int ReadStoredFileHeld(const std::string& path, platform::CodePage code_page,
                       config::LineList& lines, ReadPurpose purpose,
                       config::ConfigSnapshot& snapshot, config::ConfigHold* hold) {
    std::optional<std::size_t> cut_line;
    const config::StoreOutcome outcome =
        config::ReadConfigFileAt(StorePath(path), lines, cut_line, snapshot, code_page, hold);
    if (!outcome.Succeeded()) {
        ReportError(ReadFailure(path, outcome));
        return kFailure;
    }
    if (!cut_line) {
        return kSuccess;
    }
    const std::string cut =
        "the text of " + path + " stops at line " + std::to_string(*cut_line) + ", cut by a NUL";
    if (purpose == ReadPurpose::Rewrite) {
        ReportError(cut + "; writing would drop everything after it, so nothing is written");
        return kFailure;
    }
    ReportError(cut + "; what follows it is not shown");
    return kSuccess;
}

// WriteStoredFile, replacing only the file `read` found when it is given, through `hold` when one
// is given.
int WriteStoredFileReplacing(const std::string& path, platform::CodePage code_page,
                             const config::LineList& lines, const config::ConfigSnapshot* read,
                             config::ConfigHold* hold) {
    if (const std::optional<config::UnstorableLine> unstorable =
            config::FirstUnstorableLine(lines, code_page)) {
        std::string text = "cannot write " + path + ": line " + std::to_string(unstorable->number) +
                           " would not come back as it is:";
        for (const std::string& clause :
             config::UnstorableCharacterClauses(*unstorable, code_page)) {
            text += " " + clause + ";";
        }
        if (std::ranges::any_of(unstorable->characters,
                                [](const config::UnstorableCharacter& each) {
                                    return each.fault == config::StorageFault::StoredAsTwin;
                                })) {
            text += kReplaceTwinsHint;
        }
        ReportError(text + " nothing written");
        return kFailure;
    }
    if (running_client::IsClientRunning()) {
        ReportMessage(running_client::kClientRunningWarning);
    }
    std::optional<config::RightsSave> rights_save;
    config::StoreOutcome outcome =
        config::WriteConfigFileAt(StorePath(path), lines, code_page, read, hold, rights_save);
    const platform::FileMover move =
        platform::SystemReplacingMove(platform::RightsPrompt::DesktopOrTerminal);
    // The portable download has no mover: it says so before anything is asked.
    if (outcome.result == config::StoreResult::NeedsRights && !move) {
        outcome.result = config::StoreResult::NoMoverWithRights;
    }
    if (outcome.result == config::StoreResult::NeedsRights) {
        ReportError(path +
                    ": its folder takes no new file from you; asking for an administrator's "
                    "rights to move the new file into place");
        outcome = config::WriteWithRights(*rights_save, move);
        // A terminal's user reads pkexec's own words too, as with any command that runs it.
        ReportOtherProgramsWords(outcome.mover_said);
    }
    if (outcome.result == config::StoreResult::ChangedMeanwhile) {
        return kChangedMeanwhile;
    }
    if (outcome.no_agent) {
        ReportMessage(config::kNoAgentMessage);
    }
    if (!outcome.Succeeded()) {
        ReportError(WriteFailure(path, outcome));
        return kFailure;
    }
    return kSuccess;
}

}  // namespace

int ReadStoredFile(const std::string& path, platform::CodePage code_page, config::LineList& lines,
                   ReadPurpose purpose) {
    config::ConfigSnapshot snapshot;
    return ReadStoredFile(path, code_page, lines, purpose, snapshot);
}

int ReadStoredFile(const std::string& path, platform::CodePage code_page, config::LineList& lines,
                   ReadPurpose purpose, config::ConfigSnapshot& snapshot) {
    return ReadStoredFileHeld(path, code_page, lines, purpose, snapshot, nullptr);
}

int WriteStoredFile(const std::string& path, platform::CodePage code_page,
                    const config::LineList& lines) {
    const int status = WriteStoredFileReplacing(path, code_page, lines, nullptr, nullptr);
    if (status == kChangedMeanwhile) {
        ReportError(path + kChangedMeanwhileText);
        return kFailure;
    }
    return status;
}

// Where the hold cannot keep other writers out (the save goes through the administrator's
// helper), another program's save may come between the read and the write: the write then
// refuses, and the change is made again on what that program wrote.
int RewriteStoredFile(const std::string& path, platform::CodePage code_page,
                      const std::function<int(config::LineList& lines)>& change) {
    int status = kChangedMeanwhile;
    for (int attempt = 0; attempt < kRewriteAttempts && status == kChangedMeanwhile; ++attempt) {
        config::ConfigHold hold(StorePath(path));
        config::LineList lines;
        config::ConfigSnapshot read;
        if (const int read_status =
                ReadStoredFileHeld(path, code_page, lines, ReadPurpose::Rewrite, read, &hold)) {
            return read_status;
        }
        if (const int change_status = change(lines)) {
            return change_status;
        }
        status = WriteStoredFileReplacing(path, code_page, lines, &read, &hold);
        if (status == kChangedMeanwhile) {
            ReportError(path + " " + std::string(config::kChangedByAnotherProgram) + "; " +
                        (attempt + 1 < kRewriteAttempts ? "reading it again to make the change anew"
                                                        : "nothing written"));
        }
    }
    return status == kChangedMeanwhile ? kFailure : status;
}

int WriteStoredFileUnchangedSince(const std::string& path, platform::CodePage code_page,
                                  const config::LineList& lines,
                                  const config::ConfigSnapshot& read) {
    const std::string stored = StorePath(path);
    config::ConfigHold hold(stored);
    int status = config::ConfigChangedSinceAt(stored, read, &hold)
                     ? kChangedMeanwhile
                     : WriteStoredFileReplacing(path, code_page, lines, &read, &hold);
    if (status == kChangedMeanwhile) {
        ReportError(path + kChangedMeanwhileText);
        status = kFailure;
    }
    return status;
}

}  // namespace cli
