#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "config/store.h"
#include "editor/config_file.h"
#include "editor/editor_view.h"
#include "platform/code_page.h"
#include "platform/file_mover.h"
#include "translations/catalogue.h"

namespace editor {

enum class EditorState {
    Fresh,       // after start-up: nothing loaded, Save disabled
    PathChosen,  // a Load was confirmed but its read failed, and nothing was loaded before
    Loaded,      // the text area holds the lines of ConfigPath, Save enabled
};

// The editor's Load and Save commands: the order of their steps and messages, the window's state
// and the file it edits. Each object edits its own file; one command runs at a time, on the
// user-interface thread. Its messages are in the catalogue's language, which outlives the object.
// The file's text is in `code_page`; a save that needs the administrator's rights moves the file
// into place through `move`.
class EditorCommands {
public:
    EditorCommands(EditorView& view, const translations::Catalogue& catalogue,
                   platform::CodePage code_page,
                   platform::FileMover move =
                       platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly))
        : view_(view), catalogue_(catalogue), code_page_(code_page), move_(std::move(move)) {}

    void Load();
    void Save();
    // The Load from the point where the open dialog has given its answer: for a file handed to
    // the editor from outside the window, a full path in UTF-8.
    void LoadFile(const std::string& path);

    EditorState state() const { return state_; }
    const translations::Catalogue& catalogue() const { return catalogue_; }
    // The full path (UTF-8) of the file that reads and writes go to: empty until a Load has chosen
    // one, then the one shown, or the one chosen last while none is shown.
    const std::string& config_path() const { return ConfigPath; }

private:
    void LoadChosenFile();
    void LoadPath(const std::string& path);
    void SaveShownText();
    bool MayStore(config::LineList& lines);
    ConfigRead ReadKeepingShownFile(config::LineList& lines, std::optional<std::size_t>& cut_line,
                                    config::ConfigSnapshot& read);
    void KeepShownFile();
    void RunShowingErrors(const std::function<void()>& command);
    void Show(const std::string& text) { view_.ShowMessage(text); }

    EditorView& view_;
    const translations::Catalogue& catalogue_;
    const platform::CodePage code_page_;
    const platform::FileMover move_;
    const MessageSink show_ = [this](const std::string& text) { Show(text); };
    EditorState state_ = EditorState::Fresh;
    std::string ConfigPath;
    // The path the open dialog is opened on: the one confirmed last, in the dialog or handed to the
    // editor from outside; a cancel keeps it.
    std::string last_chosen_path_;
    // The file whose text the window shows, once a Load has succeeded, and what it held then
    // or after the last save.
    std::string shown_path_;
    config::ConfigSnapshot shown_file_;
    // The line at which a NUL cut the shown file's text, until the user agrees to save without
    // what followed it.
    std::optional<std::size_t> unconfirmed_cut_line_;
};

// The error display's text: the message with a full stop added, in the catalogue's language, unless
// it ends in one already or in a character before it ('!', ')', ',', a quotation mark, a blank).
std::string ErrorDisplayText(const translations::Catalogue& catalogue, std::string message);

}  // namespace editor
