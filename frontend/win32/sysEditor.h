#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/editor_commands.h"
#include "editor/editor_view.h"
#include "frontend/win32/open_dialog.h"
#include "frontend/win32/rk_glass_button.h"
#include "frontend/win32/rk_vista_panel.h"
#include "frontend/win32/window_class.h"
#include "look/palette.h"
#include "platform/code_page.h"
#include "translations/catalogue.h"

// The editor window: a bar with Load and Save above the text area that shows the decoded file.
// Esc closes it, whichever control has the focus.
class TSysCfgForm : private editor::EditorView {
public:
    // `palette`: the style the window wears; without one, the platform's own look.
    // The window speaks the catalogue's language, which outlives it; the file's text is in
    // `code_page`.
    TSysCfgForm(const translations::Catalogue& catalogue, platform::CodePage code_page,
                std::optional<look::Palette> palette);
    ~TSysCfgForm() override;
    TSysCfgForm(const TSysCfgForm&) = delete;
    TSysCfgForm& operator=(const TSysCfgForm&) = delete;

    HWND Handle() const { return handle_; }

    // Shows the window as the program was asked to start (normal, maximised or minimised).
    void Show(int show_command);

    // Files handed to the editor from outside the window (its command line, a drop), as full
    // paths in UTF-8: loaded as if chosen in the open dialog, see editor/handed_files.h.
    void LoadHandedFiles(const std::vector<std::string>& paths);

    // Key preview: the window sees each key of the message loop before the control with the
    // focus. True when the message was dealt with and must not reach the control.
    bool PreviewMessage(const MSG& message);

private:
    friend LRESULT CALLBACK win32ui::OwnedWindowProcedure<TSysCfgForm>(HWND, UINT, WPARAM, LPARAM);
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
    void CreateControls();
    void ApplyDpi(int dpi);
    HFONT CaptionFontWithLetters(int dpi) const;
    void LayOut();
    void PaintTextAreaBorder();
    LRESULT TextAreaColours(HDC dc);

    void CommandKey(WORD command);
    void bLoadClick();
    void bSaveClick();

    std::optional<std::string> ChooseFile(const std::string& last_chosen) override;
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    config::LineList TextLines() const override;
    void ShowLines(const config::LineList& lines) override;
    void SetSaveEnabled(bool enabled) override;
    bool AskYesNo(const std::string& question) override;

    const translations::Catalogue& catalogue_;
    const std::optional<look::Palette> palette_;
    HWND handle_ = nullptr;
    HWND Memo1 = nullptr;
    TrkVistaPanel vpnlTop;
    TrkGlassButton bSave;
    TrkGlassButton bLoad;
    TOpenDialog OpenDialog1;
    HACCEL command_keys_ = nullptr;

    int dpi_ = 96;
    HFONT window_font_ = nullptr;
    HFONT caption_font_ = nullptr;
    HBRUSH background_ = nullptr;
    HBRUSH text_area_background_ = nullptr;
    editor::EditorCommands commands_;
};
