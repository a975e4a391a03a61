#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "config/store.h"
#include "editor/editor_view.h"

namespace editor {

enum class EditorState {
    Fresh,       // after start-up: nothing loaded, Save disabled
    PathChosen,  // a Load was confirmed but its read failed, and nothing was loaded before
    Loaded,      // the text area holds the lines of config::ConfigPath, Save enabled
};

// The editor's Load and Save commands: the order of their steps and messages, the window's state
// and config::ConfigPath. One command runs at a time, on the user-interface thread.
class EditorCommands {
public:
    explicit EditorCommands(EditorView& view) : view_(view) {}

    void Load();
    void Save();
    // The Load from the point where the open dialog has given its answer: for a file handed to
    // the editor from outside the window, a full path in UTF-8.
    void LoadFile(const std::string& path);

    EditorState state() const { return state_; }

private:
    void LoadChosenFile();
    void LoadPath(const std::string& path);
    void SaveShownText();
    bool ReadKeepingShownFile(config::LineList& lines, std::optional<std::size_t>& cut_line,
                              config::ConfigSnapshot& read);
    void KeepShownFile();
    void RunShowingErrors(const std::function<void()>& command);

    EditorView& view_;
    EditorState state_ = EditorState::Fresh;
    // The file whose text the window shows, once a Load has succeeded, and what it held then
    // or after the last save.
    std::string shown_path_;
    config::ConfigSnapshot shown_file_;
};

// The error display's text: the message with a full stop added, unless it ends in one already or
// in a character before it ('!', ')', ',', a quotation mark, a blank).
std::string ErrorDisplayText(std::string message);

}  // namespace editor
