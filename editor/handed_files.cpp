/*
 * Sorts the files handed in from outside the window. An empty list does nothing. Several files, or
 * one path that exists but is not a file, get one message box. Any other single path goes to
 * EditorCommands::LoadFile.
 */
#include "editor/handed_files.h"

#include "editor/messages.h"
#include "platform/file_system.h"

namespace editor {

void LoadHandedFiles(EditorView& view, EditorCommands& commands,
                     const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return;
    }
    if (paths.size() > 1) {
        view.ShowMessage(
            std::string(commands.catalogue().Translate(messages::kSeveralFilesHanded)));
        return;
    }
    const std::string& path = paths.front();
    if (platform::PathExists(path) && !platform::FileExists(path)) {
        view.ShowMessage(messages::NotAFileText(commands.catalogue(), path));
        return;
    }
    commands.LoadFile(path);
}

}  // namespace editor
