#pragma once

#include <optional>
#include <string>

#include "config/line_list.h"

namespace editor {

// What the editor's commands need of a window: the Qt window on Linux and the native window on
// Windows each are one.
class EditorView {
public:
    virtual ~EditorView() = default;

    // The open dialog, opened on `last_chosen` (empty before the first): the chosen file's full
    // path (UTF-8), or nothing when the user cancelled.
    virtual std::optional<std::string> ChooseFile(const std::string& last_chosen) = 0;
    // The message box: modal, one OK button; returns when the user has dismissed it. Text is
    // UTF-8; "\r\n" inside it starts a new line.
    virtual void ShowMessage(const std::string& text) = 0;
    // The application's display of an error that ended a command.
    virtual void ShowError(const std::string& text) = 0;
    // One entry per line of the text area; the empty line after a final line break is none.
    virtual config::LineList TextLines() const = 0;
    // Replaces the text area's content, each line followed by a line break.
    virtual void ShowLines(const config::LineList& lines) = 0;
    virtual void SetSaveEnabled(bool enabled) = 0;
    // A modal box of the editor's own with the question, Yes and No, No the default that Enter
    // and Esc press: true for Yes.
    virtual bool AskYesNo(const std::string& question) = 0;
};

}  // namespace editor
