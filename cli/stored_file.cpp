#include "cli/stored_file.h"

#include <optional>

#include "cli/reporting.h"
#include "cli/syscfg.h"
#include "config/path_parts.h"
#include "config/storable.h"
#include "config/store.h"
#include "editor/client_check.h"
#include "editor/messages.h"
#include "platform/file_system.h"
#include "platform/message_sink.h"

namespace cli {
namespace {

// The store looks for the file's folder, and a bare file name has none in it: that is the
// current folder's file.
void UsePath(const std::string& path) {
    config::ConfigPath = config::FolderPart(path).empty() && !path.empty()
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
                   ", far more than any system.cfg";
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
        case StoreResult::ChangedMeanwhile:
            return path + " was changed by another program since it was read; nothing written";
        case StoreResult::FolderTakesNoFile:
            return "cannot write " + path + ": its folder takes no new file (" +
                   SystemText(outcome.error) +
                   "), and an administrator's rights would not change that" + unchanged;
        case StoreResult::NotMovableWithRights:
            return "cannot write " + path +
                   ": its folder takes no new file from you, and an administrator's rights save "
                   "only a file named system.cfg" +
                   unchanged;
        case StoreResult::MoveFailed:
            return "cannot write " + path +
                   ": the move of the new file into place with an administrator's rights failed "
                   "or was cancelled" +
                   unchanged;
        case StoreResult::CannotCreate:
            return "cannot write " + path + ": cannot create " + outcome.path + ": " +
                   SystemText(outcome.error) + unchanged;
        case StoreResult::CannotWrite:
            return "cannot write " + path + ": " +
                   (outcome.with_rights ? "cannot write " + outcome.path + ": " : "") +
                   SystemText(outcome.error) + unchanged;
        default:
            return "cannot write " + path + ": " + SystemText(outcome.error) + unchanged;
    }
}

}  // namespace

int ReadStoredFile(const std::string& path, platform::CodePage code_page, config::LineList& lines,
                   ReadPurpose purpose) {
    config::ConfigSnapshot snapshot;
    return ReadStoredFile(path, code_page, lines, purpose, snapshot);
}

int ReadStoredFile(const std::string& path, platform::CodePage code_page, config::LineList& lines,
                   ReadPurpose purpose, config::ConfigSnapshot& snapshot) {
    UsePath(path);
    std::optional<std::size_t> cut_line;
    const config::StoreOutcome outcome =
        config::ReadConfigFileAt(config::ConfigPath, lines, cut_line, snapshot, code_page);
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

int WriteStoredFile(const std::string& path, platform::CodePage code_page,
                    const config::LineList& lines) {
    if (const std::optional<config::UnstorableLine> unstorable =
            config::FirstUnstorableLine(lines, code_page)) {
        std::string text =
            "line " + std::to_string(unstorable->number) + " would not come back as it is:";
        for (const std::string& clause :
             editor::messages::UnstorableCharacterClauses(*unstorable, code_page)) {
            text += " " + clause + ";";
        }
        ReportError(text + " nothing written");
        return kFailure;
    }
    if (editor::IsClientRunning()) {
        platform::ShowMessage(std::string(editor::messages::kClientRunning));
    }
    UsePath(path);
    const config::StoreOutcome outcome =
        config::WriteConfigFileAt(config::ConfigPath, lines, code_page, [&path] {
            ReportError(path +
                        ": its folder takes no new file from you; asking for an administrator's "
                        "rights to move the new file into place");
        });
    if (!outcome.Succeeded()) {
        ReportError(WriteFailure(path, outcome));
        return kFailure;
    }
    return kSuccess;
}

int RewriteStoredFile(const std::string& path, platform::CodePage code_page,
                      const std::function<int(config::LineList& lines)>& change) {
    UsePath(path);
    const config::ConfigHold hold;
    config::LineList lines;
    if (const int status = ReadStoredFile(path, code_page, lines, ReadPurpose::Rewrite)) {
        return status;
    }
    if (const int status = change(lines)) {
        return status;
    }
    return WriteStoredFile(path, code_page, lines);
}

int WriteStoredFileUnchangedSince(const std::string& path, platform::CodePage code_page,
                                  const config::LineList& lines,
                                  const config::ConfigSnapshot& read) {
    UsePath(path);
    const config::ConfigHold hold;
    if (config::ConfigChangedSince(read)) {
        ReportError(path + " was changed by another program since it was read; nothing written");
        return kFailure;
    }
    return WriteStoredFile(path, code_page, lines);
}

}  // namespace cli
