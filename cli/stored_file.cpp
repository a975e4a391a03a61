#include "cli/stored_file.h"

#include <optional>

#include "cli/reporting.h"
#include "cli/syscfg.h"
#include "config/path_parts.h"
#include "config/storable.h"
#include "config/store.h"
#include "editor/client_check.h"
#include "editor/editor_commands.h"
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

}  // namespace

int ReadStoredFile(const std::string& path, config::LineList& lines, ReadPurpose purpose) {
    config::ConfigSnapshot snapshot;
    return ReadStoredFile(path, lines, purpose, snapshot);
}

int ReadStoredFile(const std::string& path, config::LineList& lines, ReadPurpose purpose,
                   config::ConfigSnapshot& snapshot) {
    UsePath(path);
    std::optional<std::size_t> cut_line;
    try {
        if (!config::ReadConfig(lines, cut_line, snapshot)) {
            return kFailure;
        }
    } catch (const config::ConfigReadError& error) {
        // Worded as the window's error display words it.
        platform::ShowMessage(editor::ErrorDisplayText(error.what()));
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

int WriteStoredFile(const std::string& path, const config::LineList& lines) {
    if (const std::optional<std::size_t> line = config::FirstLineNotStorable(lines)) {
        ReportError("line " + std::to_string(*line) +
                    " holds a character that the stored form cannot carry; nothing written");
        return kFailure;
    }
    if (editor::IsClientRunning()) {
        platform::ShowMessage(std::string(editor::messages::kClientRunning));
    }
    UsePath(path);
    return config::WriteConfig(lines) ? kSuccess : kFailure;
}

int RewriteStoredFile(const std::string& path,
                      const std::function<int(config::LineList& lines)>& change) {
    UsePath(path);
    const config::ConfigHold hold;
    config::LineList lines;
    if (const int status = ReadStoredFile(path, lines, ReadPurpose::Rewrite)) {
        return status;
    }
    if (const int status = change(lines)) {
        return status;
    }
    return WriteStoredFile(path, lines);
}

int WriteStoredFileUnchangedSince(const std::string& path, const config::LineList& lines,
                                  const config::ConfigSnapshot& read) {
    UsePath(path);
    const config::ConfigHold hold;
    if (config::ConfigChangedSince(read)) {
        ReportError(path + " was changed by another program since it was read; nothing written");
        return kFailure;
    }
    return WriteStoredFile(path, lines);
}

}  // namespace cli
