#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "editor/config_file.h"
#include "editor/editor_commands.h"
#include "editor/editor_view.h"
#include "platform/code_page.h"
#include "platform/file_mover.h"
#include "translations/catalogue.h"

class QFileDialog;
class QKeyEvent;

namespace Ui {
class TSysCfgForm;
}

// The editor window: a bar with Load and Save above the text area that shows the decoded file.
// Esc closes it, whichever control has the focus.
class TSysCfgForm : public QWidget, private editor::EditorView {
    Q_OBJECT

public:
    // Shows the open dialog and returns the chosen path, or nothing when cancelled.
    using FileChooser = std::function<std::optional<QString>(QFileDialog& dialog)>;
    using ErrorDisplay = std::function<void(const QString& text)>;

    // The window speaks the catalogue's language, which outlives it; the file's text is in
    // `code_page`.
    TSysCfgForm(const translations::Catalogue& catalogue, platform::CodePage code_page,
                QWidget* parent = nullptr);
    ~TSysCfgForm() override;

    // Tests answer the open dialog, see the message boxes and the error display and move a saved
    // file with the administrator's rights themselves.
    void SetFileChooser(FileChooser chooser);
    void SetErrorDisplay(ErrorDisplay display);
    void SetMessageBox(editor::MessageSink box);
    void SetFileMover(platform::FileMover mover);

    editor::EditorState State() const { return commands_.state(); }
    const std::string& ConfigPath() const { return commands_.config_path(); }

    // Files handed to the editor from outside the window (its command line, a drop), named as
    // the system names them: loaded as if chosen in the open dialog, see editor/handed_files.h.
    void LoadHandedFiles(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void bLoadClick();
    void bSaveClick();

private:
    // Key preview: true when the key was dealt with and must not reach the control.
    bool FormKeyDown(const QKeyEvent& key, bool in_text_area);
    bool IsFirstDeliveryHere(const QObject* watched) const;
    QFileDialog& MakeOpenDialog();

    std::optional<std::string> ChooseFile(const std::string& last_chosen) override;
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    config::LineList TextLines() const override;
    void ShowLines(const config::LineList& lines) override;
    void SetSaveEnabled(bool enabled) override;
    bool AskYesNo(const std::string& question) override;

    const translations::Catalogue& catalogue_;
    std::unique_ptr<Ui::TSysCfgForm> ui_;
    // Made for each Load and dropped when the user has answered it.
    std::unique_ptr<QFileDialog> OpenDialog1;
    FileChooser chooser_;
    ErrorDisplay error_display_;
    editor::MessageSink message_box_;
    platform::FileMover mover_;
    editor::EditorCommands commands_;
};
