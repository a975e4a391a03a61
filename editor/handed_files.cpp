#include "editor/handed_files.h"

#include "editor/messages.h"
#include "platform/file_system.h"

namespace editor {

std::optional<std::string> LoadHandedFiles(EditorView& view, EditorCommands& commands,
                                           const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return std::nullopt;
    }
    if (paths.size() > 1) {
        view.ShowMessage(std::string(messages::kSeveralFilesHanded));
        return std::nullopt;
    }
    const std::string& path = paths.front();
    if (platform::PathExists(path) && !platform::FileExists(path)) {
        view.ShowMessage(messages::NotAFileText(path));
        return std::nullopt;
    }
    commands.LoadFile(path);
    return path;
}

}  // namespace editor
