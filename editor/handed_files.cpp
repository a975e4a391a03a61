#include "editor/handed_files.h"

#include "editor/messages.h"
#include "platform/file_system.h"
#include "platform/message_sink.h"

namespace editor {

void LoadHandedFiles(EditorCommands& commands, const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return;
    }
    if (paths.size() > 1) {
        platform::ShowMessage(std::string(messages::kSeveralFilesHanded));
        return;
    }
    const std::string& path = paths.front();
    if (platform::PathExists(path) && !platform::FileExists(path)) {
        platform::ShowMessage(messages::NotAFileText(path));
        return;
    }
    commands.LoadFile(path);
}

}  // namespace editor
