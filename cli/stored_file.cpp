#include "cli/stored_file.h"

#include "cli/reporting.h"
#include "cli/storable.h"
#include "cli/syscfg.h"
#include "config/path_parts.h"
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

int ReadStoredFile(const std::string& path, config::LineList& lines) {
    UsePath(path);
    try {
        return config::ReadConfig(lines) ? kSuccess : kFailure;
    } catch (const config::ConfigReadError& error) {
        // Worded as the window's error display words it.
        platform::ShowMessage(editor::ErrorDisplayText(error.what()));
        return kFailure;
    }
}

int WriteStoredFile(const std::string& path, const config::LineList& lines) {
    if (const std::optional<std::size_t> line = FirstLineNotStorable(lines)) {
        ReportError("line " + std::to_string(*line) +
                    " holds a character that the stored form cannot carry; nothing written");
        return kFailure;
    }
    if (editor::IsClientRunning()) {
        platform::ShowMessage(std::string(editor::kClientRunningWarning));
    }
    UsePath(path);
    return config::WriteConfig(lines) ? kSuccess : kFailure;
}

}  // namespace cli
