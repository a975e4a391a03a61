#include "cli/stored_file.h"

#include <optional>

#include "cli/reporting.h"
#include "config/path_parts.h"
#include "config/storable.h"
#include "config/store.h"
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

// The path the store is given for the file the user named. The store looks for the file's
// folder, and a bare file name has none in it: that is the current folder's file.
std::string StorePath(const std::string& path) {
    return config::FolderPart(path).empty() && !path.empty()
               ? std::string(".") + platform::PreferredFolderDelimiter() + path
               : path;
}

// ReadStoredFile, through `hold` when one is given.
int ReadStoredFileHeld(const translations::Catalogue& catalogue, const std::string& path,
                       platform::CodePage code_page, config::LineList& lines, ReadPurpose purpose,
                       config::ConfigSnapshot& snapshot, config::ConfigHold* hold) {
    std::optional<std::size_t> cut_line;
    const config::StoreOutcome outcome =
        config::ReadConfigFileAt(StorePath(path), lines, cut_line, snapshot, code_page, hold);
    if (!outcome.Succeeded()) {
        return ReportReadFailure(catalogue, path, outcome);
    }
    if (!cut_line) {
        return kSuccess;
    }
    return purpose == ReadPurpose::Rewrite ? ReportTextCutNotRewritten(catalogue, path, *cut_line)
                                           : ReportTextCutShown(catalogue, path, *cut_line);
}

// WriteStoredFile, replacing only the file `read` found when it is given, through `hold` when one
// is given.
int WriteStoredFileReplacing(const translations::Catalogue& catalogue, const std::string& path,
                             platform::CodePage code_page, const config::LineList& lines,
                             const config::ConfigSnapshot* read, config::ConfigHold* hold) {
    if (const std::optional<config::UnstorableLine> unstorable =
            config::FirstUnstorableLine(lines, code_page)) {
        return ReportUnstorableLine(catalogue, path, *unstorable, code_page);
    }
    if (running_client::IsClientRunning()) {
        ReportClientRunning(catalogue);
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
        ReportAskingForRights(catalogue, path);
        outcome = config::WriteWithRights(*rights_save, move);
        ReportMoverSaid(outcome.mover_said);
    }
    if (outcome.result == config::StoreResult::ChangedMeanwhile) {
        return kChangedMeanwhile;
    }
    if (outcome.no_agent) {
        ReportNoAgent(catalogue);
    }
    if (!outcome.Succeeded()) {
        return ReportWriteFailure(catalogue, path, outcome);
    }
    return kSuccess;
}

}  // namespace

int ReadStoredFile(const translations::Catalogue& catalogue, const std::string& path,
                   platform::CodePage code_page, config::LineList& lines, ReadPurpose purpose) {
    config::ConfigSnapshot snapshot;
    return ReadStoredFile(catalogue, path, code_page, lines, purpose, snapshot);
}

int ReadStoredFile(const translations::Catalogue& catalogue, const std::string& path,
                   platform::CodePage code_page, config::LineList& lines, ReadPurpose purpose,
                   config::ConfigSnapshot& snapshot) {
    return ReadStoredFileHeld(catalogue, path, code_page, lines, purpose, snapshot, nullptr);
}

int WriteStoredFile(const translations::Catalogue& catalogue, const std::string& path,
                    platform::CodePage code_page, const config::LineList& lines) {
    const int status =
        WriteStoredFileReplacing(catalogue, path, code_page, lines, nullptr, nullptr);
    return status == kChangedMeanwhile ? ReportChangedMeanwhile(catalogue, path) : status;
}

// Where the hold cannot keep other writers out (the save goes through the administrator's
// helper), another program's save may come between the read and the write: the write then
// refuses, and the change is made again on what that program wrote.
int RewriteStoredFile(const translations::Catalogue& catalogue, const std::string& path,
                      platform::CodePage code_page,
                      const std::function<int(config::LineList& lines)>& change) {
    for (int attempt = 0;; ++attempt) {
        config::ConfigHold hold(StorePath(path));
        config::LineList lines;
        config::ConfigSnapshot read;
        if (const int read_status = ReadStoredFileHeld(catalogue, path, code_page, lines,
                                                       ReadPurpose::Rewrite, read, &hold)) {
            return read_status;
        }
        if (const int change_status = change(lines)) {
            return change_status;
        }
        const int status =
            WriteStoredFileReplacing(catalogue, path, code_page, lines, &read, &hold);
        if (status != kChangedMeanwhile) {
            return status;
        }
        if (attempt + 1 == kRewriteAttempts) {
            return ReportChangedMeanwhile(catalogue, path);
        }
        ReportChangedMeanwhileReadingAgain(catalogue, path);
    }
}

int WriteStoredFileUnchangedSince(const translations::Catalogue& catalogue, const std::string& path,
                                  platform::CodePage code_page, const config::LineList& lines,
                                  const config::ConfigSnapshot& read) {
    const std::string stored = StorePath(path);
    config::ConfigHold hold(stored);
    const int status =
        config::ConfigChangedSinceAt(stored, read, &hold)
            ? kChangedMeanwhile
            : WriteStoredFileReplacing(catalogue, path, code_page, lines, &read, &hold);
    return status == kChangedMeanwhile ? ReportChangedMeanwhile(catalogue, path) : status;
}

}  // namespace cli
