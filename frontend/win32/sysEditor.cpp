/*
 * Builds the editor's main window: a bar with Load and Save buttons above a multi-line text area,
 * styled by a palette when there is one. The constructor registers the class, creates the window
 * and sizes it for its monitor's DPI. WM_CREATE makes the controls, and ApplyDpi replaces the
 * fonts and calls LayOut whenever the DPI changes. Button clicks, accelerator keys and dropped
 * files all reach commands_, which is built with the form itself. PreviewMessage looks at a key
 * message and returns true when it has consumed it.
 */
#include "frontend/win32/sysEditor.h"

#include <algorithm>
#include <utility>

#include "editor/handed_files.h"
#include "editor/messages.h"
#include "editor/window_keys.h"
#include "frontend/win32/cobalt_scroll_bar.h"
#include "frontend/win32/dpi.h"
#include "frontend/win32/handed_file_paths.h"
#include "frontend/win32/letter_fonts.h"
#include "frontend/win32/memo_text.h"
#include "frontend/win32/message_box.h"
#include "frontend/win32/pixel_blit.h"
#include "frontend/win32/style_registry.h"
#include "frontend/win32/window_fonts.h"
#include "look/text_area_frame.h"
#include "look/window_layout.h"
#include "platform/file_mover.h"
#include "platform/win32/wide_text.h"
#include "resources/command_ids.h"

namespace {

constexpr const wchar_t* kClassName = L"TSysCfgForm";
// WS_CLIPCHILDREN keeps the window's own painting, including the text area's frame, off its
// children.
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Its own taskbar button: the window is the program's main window, owned by nobody. Files dropped
// anywhere on it come as WM_DROPFILES.
constexpr DWORD kFormExStyle = WS_EX_APPWINDOW | WS_EX_ACCEPTFILES;

using look::layout::kBarHeight;
using look::layout::kClientHeight;
using look::layout::kClientWidth;
using look::layout::kLoadWidth;
using look::layout::kSaveWidth;
using look::layout::kTextAreaBorderLine;

// LR_SHARED leaves the icon owned by the system, so nothing here destroys it; its size comes from
// the given system metrics.
HICON LoadProgramIcon(int metric_x, int metric_y) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                                         GetSystemMetrics(metric_x), GetSystemMetrics(metric_y),
                                         LR_DEFAULTCOLOR | LR_SHARED));
}

// The high bit of GetKeyState is set while the key is down, as of the message now being processed.
bool IsHeld(int virtual_key) { return (GetKeyState(virtual_key) & 0x8000) != 0; }

// Windows' virtual keys for the keys the editor's window gives a meaning of its own; a letter's
// virtual key is the same under every keyboard layout that has Latin letters or Cyrillic ones.
editor::WindowKey WindowKeyOf(WPARAM virtual_key) {
    // Only these four keys mean anything to the window; every other key maps to Other.
    switch (virtual_key) {
        case VK_ESCAPE:
            return editor::WindowKey::Escape;
        case VK_TAB:
            return editor::WindowKey::Tab;
        case 'O':
            return editor::WindowKey::LetterO;
        case 'S':
            return editor::WindowKey::LetterS;
        default:
            return editor::WindowKey::Other;
    }
}

}  // namespace

// palette_ may be empty, and then the platform's own look stays everywhere: title bar, background,
// text area and message boxes.
TSysCfgForm::TSysCfgForm(const translations::Catalogue& catalogue, platform::CodePage code_page,
                         std::optional<look::Palette> palette)
    : catalogue_(catalogue),
      palette_(std::move(palette)),
      command_keys_(
          LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(SYSEDITOR_COMMAND_KEYS))),
      commands_(*this, catalogue, code_page,
                // Whatever the system shows while it moves a saved file belongs to this window.
                [this](const std::string& source, const std::string& destination,
                       const platform::ReplacedFile& expected) {
                    // handle_ is read when a move runs, not when the lambda is built, so it names
                    // the window created below.
                    return platform::SystemReplacingMove(
                        platform::RightsPrompt::DesktopOnly,
                        reinterpret_cast<platform::WindowHandle>(handle_))(source, destination,
                                                                           expected);
                }) {
    // Registered with the program's icon at both system sizes, on the first form only.
    static const bool registered = win32ui::RegisterWindowClass(
        kClassName, win32ui::OwnedWindowProcedure<TSysCfgForm>,
        LoadProgramIcon(SM_CXICON, SM_CYICON), LoadProgramIcon(SM_CXSMICON, SM_CYSMICON));
    static_cast<void>(registered);
    const std::wstring caption = platform::win32::Wide(editor::messages::WindowCaption(catalogue));
    // The size given here is unscaled and is replaced in the loop below. This object goes as the
    // creation data for the window procedure.
    CreateWindowExW(kFormExStyle, kClassName, caption.c_str(), kFormStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, kClientWidth, kClientHeight, nullptr, nullptr,
                    GetModuleHandleW(nullptr), this);
    // Creation failed: no tint, sizing or centring is attempted.
    if (handle_ == nullptr) {
        return;
    }
    if (palette_) {
        win32ui::TintTitleBar(handle_, *palette_);
    }
    // Sized for the resolution of the monitor it lands on; once centred on the primary monitor,
    // again if that one has another resolution.
    for (int pass = 0; pass < 2; ++pass) {
        // dpi_ was set by ApplyDpi when the controls were created. Example: made at 96 DPI and
        // centred onto a 144 DPI primary monitor, the first pass finds the new DPI and applies it,
        // and the second pass sizes for 144 and stops.
        const RECT frame = win32ui::WindowRectFor(win32ui::Scale(kClientWidth, dpi_),
                                                  win32ui::Scale(kClientHeight, dpi_), kFormStyle,
                                                  kFormExStyle, dpi_);
        SetWindowPos(handle_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        win32ui::CentreOnPrimaryMonitor(handle_);
        if (win32ui::DpiOf(handle_) == dpi_) {
            break;
        }
        ApplyDpi(win32ui::DpiOf(handle_));
    }
}

TSysCfgForm::~TSysCfgForm() {
    if (handle_ != nullptr) {
        // The window goes before the fonts and brushes, which it and its controls use until then.
        DestroyWindow(handle_);
    }
    for (HGDIOBJ object :
         {static_cast<HGDIOBJ>(window_font_), static_cast<HGDIOBJ>(caption_font_),
          static_cast<HGDIOBJ>(background_), static_cast<HGDIOBJ>(text_area_background_)}) {
        if (object != nullptr) {
            DeleteObject(object);
        }
    }
}

void TSysCfgForm::Show(int show_command) {
    ShowWindow(handle_, show_command);
    UpdateWindow(handle_);
    // The text area holds the focus once the window shows.
    SetFocus(Memo1);
}

bool TSysCfgForm::PreviewMessage(const MSG& message) {
    // Only key presses aimed at this window or one of its children are looked at; anything else is
    // not consumed.
    if (message.message != WM_KEYDOWN || handle_ == nullptr ||
        (message.hwnd != handle_ && !IsChild(handle_, message.hwnd))) {
        return false;
    }
    // The last argument says whether the key came from the text area itself.
    switch (editor::ActionForKey(
        WindowKeyOf(message.wParam),
        {.control = IsHeld(VK_CONTROL), .shift = IsHeld(VK_SHIFT), .alt = IsHeld(VK_MENU)},
        message.hwnd == Memo1)) {
        case editor::KeyAction::Close:
            SendMessageW(handle_, WM_CLOSE, 0, 0);
            // WM_CLOSE is sent right away, and the key still goes on as not consumed.
            return false;
        case editor::KeyAction::KeepFocus:
            // Consumed, so the control never sees this key.
            return true;
        case editor::KeyAction::Load:
        case editor::KeyAction::Save: {
            // The resources' accelerator table binds the commands' keys.
            MSG command_key = message;
            // A copy, because TranslateAcceleratorW takes a non-const MSG; a matching key comes
            // back as WM_COMMAND with 1 in the high word.
            return TranslateAcceleratorW(handle_, command_keys_, &command_key) != 0;
        }
        case editor::KeyAction::None:
            return false;
    }
    return false;
}

LRESULT TSysCfgForm::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            CreateControls();
            return 0;
        case WM_SIZE:
            LayOut();
            return 0;
        case WM_DPICHANGED: {
            // Fonts and layout first, then the suggested rectangle, whose WM_SIZE lays the
            // controls out again at the new DPI.
            ApplyDpi(LOWORD(wparam));
            const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(handle_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(handle_, &client);
            // Filled with the palette's window colour, or with the system's button face when there
            // is no palette.
            FillRect(reinterpret_cast<HDC>(wparam), &client, background_);
            return 1;
        }
        case WM_PAINT:
            // Every WM_PAINT goes here; without a palette it draws nothing but still ends the
            // paint.
            PaintTextAreaBorder();
            return 0;
        case WM_CTLCOLOREDIT:
            // Only the text area, and only with a palette; any other control gets the default
            // colours.
            if (reinterpret_cast<HWND>(lparam) == Memo1 && palette_) {
                return TextAreaColours(reinterpret_cast<HDC>(wparam));
            }
            break;
        case WM_ACTIVATE:
            // The text area keeps the focus whenever the window comes back.
            if (LOWORD(wparam) != WA_INACTIVE && HIWORD(wparam) == 0) {
                SetFocus(Memo1);
            }
            return 0;
        case WM_SETFOCUS:
            SetFocus(Memo1);
            return 0;
        case WM_DROPFILES:
            // The dropped paths go to editor::LoadHandedFiles together with commands_.
            LoadHandedFiles(win32ui::DroppedFiles(reinterpret_cast<HDROP>(wparam)));
            return 0;
        case WM_COMMAND:
            if (HIWORD(wparam) == 1) {  // from the keys of the accelerator table
                CommandKey(LOWORD(wparam));
                return 0;
            }
            break;
        case WM_NCACTIVATE:
            if (palette_) {
                // The title text colour follows activation; falling through lets the default
                // handling draw the frame.
                win32ui::TintTitleBar(handle_, *palette_, wparam != FALSE);
            }
            break;
        case WM_DESTROY:
            // Ends the message loop, since this is the program's main window.
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(handle_, message, wparam, lparam);
}

void TSysCfgForm::CreateControls() {
    const std::optional<look::Palette>& palette = palette_;
    // Without a palette, the system's button-face brush is used as it comes.
    background_ = palette ? CreateSolidBrush(win32ui::ToColorRef(palette->window))
                          : GetSysColorBrush(COLOR_BTNFACE);
    // With a palette, the text area also gets no system edge, because PaintTextAreaBorder draws
    // its frame instead.
    if (palette) {
        text_area_background_ =
            CreateSolidBrush(win32ui::ToColorRef(palette->text_area.background));
    }
    // No wrapping: each line of the text area is one line of the file; a vertical bar only.
    Memo1 = CreateWindowExW(palette ? 0 : WS_EX_CLIENTEDGE, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE |
                                ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN,
                            0, 0, 0, 0, handle_, nullptr, GetModuleHandleW(nullptr), nullptr);
    // No limit on the text's length (a multi-line EDIT otherwise stops at about 30,000).
    SendMessageW(Memo1, EM_SETLIMITTEXT, 0, 0);
    if (palette) {
        win32ui::PaintScrollBarInStyle(Memo1, *palette);
    }

    // The bar comes before its buttons, which paint over its picture.
    vpnlTop.Create(handle_, look::PanelLook{});
    // TRANSLATORS: the button that reads system.cfg into the window; short, it sits in a bar.
    bLoad.Create(vpnlTop, platform::win32::Wide(catalogue_.TranslateIn("button", "Load")),
                 [this] { bLoadClick(); });
    // TRANSLATORS: the button that writes the window's text into system.cfg; short, it sits in a
    // bar.
    bSave.Create(vpnlTop, platform::win32::Wide(catalogue_.TranslateIn("button", "Save")),
                 [this] { bSaveClick(); });
    // Save starts disabled until SetSaveEnabled turns it on.
    EnableWindow(bSave.Handle(), FALSE);
    // Fonts and layout for the window's DPI, now that Memo1 and both buttons exist for LayOut and
    // the caption font.
    ApplyDpi(win32ui::DpiOf(handle_));
}

void TSysCfgForm::ApplyDpi(int dpi) {
    dpi_ = dpi;
    // New fonts are made and handed to the controls before the old ones are deleted, so no control
    // is ever left holding a deleted font.
    HFONT old_window_font = std::exchange(window_font_, win32ui::CreateWindowFont(dpi));
    HFONT old_caption_font = std::exchange(caption_font_, CaptionFontWithLetters(dpi));
    SendMessageW(Memo1, WM_SETFONT, reinterpret_cast<WPARAM>(window_font_), TRUE);
    bLoad.SetFont(caption_font_);
    bSave.SetFont(caption_font_);
    for (HFONT old : {old_window_font, old_caption_font}) {
        if (old != nullptr) {
            DeleteObject(old);
        }
    }
    // LayOut runs again because the buttons' widths depend on the new caption font.
    LayOut();
}

// The bar's face in a face that has every letter of both captions, whatever their language.
HFONT TSysCfgForm::CaptionFontWithLetters(int dpi) const {
    // Only the caption font's description is kept; the font itself is deleted at once.
    HFONT face = win32ui::CreateCaptionFont(dpi);
    LOGFONTW wanted{};
    GetObjectW(face, sizeof wanted, &wanted);
    DeleteObject(face);
    std::wstring captions;
    // The captions are read from the button windows, so both buttons must already exist.
    for (HWND button : {bLoad.Handle(), bSave.Handle()}) {
        // One extra character for the terminating null; the string is then cut to the length
        // GetWindowTextW actually copied.
        std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(button)) + 1, L'\0');
        caption.resize(static_cast<std::size_t>(
            GetWindowTextW(button, caption.data(), static_cast<int>(caption.size()))));
        captions += caption;
    }
    return win32ui::CreateFontWithLetters(wanted, captions);
}

// The bar keeps its height and spans the width, the buttons keep their size and place, and the
// text area takes the rest, inside its border when the style draws one.
void TSysCfgForm::LayOut() {
    // Nothing to place until CreateControls has made the text area.
    if (Memo1 == nullptr) {
        return;
    }
    RECT client{};
    GetClientRect(handle_, &client);
    const auto scaled = [this](int pixels) { return win32ui::Scale(pixels, dpi_); };
    const int bar = scaled(kBarHeight);
    MoveWindow(vpnlTop.Handle(), 0, 0, client.right, bar, TRUE);
    const int load_width = bLoad.WidthFor(kLoadWidth, dpi_);
    MoveWindow(bLoad.Handle(), 0, 0, load_width, bar, TRUE);
    // Save sits right after Load, whatever width Load needed.
    MoveWindow(bSave.Handle(), load_width, 0, bSave.WidthFor(kSaveWidth, dpi_), bar, TRUE);
    // Example: a scaled line of 2 gives a border of 4, so the text area starts 4 pixels in and 4
    // below the bar, and is 8 narrower and 8 shorter than the space left. The max calls keep tiny
    // windows from negative sizes.
    const int border = palette_ ? 2 * scaled(kTextAreaBorderLine) : 0;
    MoveWindow(Memo1, border, bar + border,
               std::max(0, static_cast<int>(client.right) - 2 * border),
               std::max(0, static_cast<int>(client.bottom) - bar - 2 * border), TRUE);
    // The whole client area is invalidated, so the frame is repainted at its new size.
    InvalidateRect(handle_, nullptr, FALSE);
}

void TSysCfgForm::PaintTextAreaBorder() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle_, &paint);
    const std::optional<look::Palette>& palette = palette_;
    if (palette) {
        RECT client{};
        GetClientRect(handle_, &client);
        const int bar = win32ui::Scale(kBarHeight, dpi_);
        // The frame's picture covers the client area below the bar and is put up at (0, bar) to
        // match.
        look::PixelImage frame(static_cast<int>(client.right),
                               std::max(0, static_cast<int>(client.bottom) - bar));
        look::PaintTextAreaFrame(frame, win32ui::Scale(kTextAreaBorderLine, dpi_), *palette);
        // The text area covers the inside; the window's clipping keeps it.
        win32ui::PutPixels(dc, frame, 0, bar);
    }
    // EndPaint runs with or without a palette, so the update region is always validated.
    EndPaint(handle_, &paint);
}

LRESULT TSysCfgForm::TextAreaColours(HDC dc) {
    // Reached only with a palette present, which WM_CTLCOLOREDIT checks first.
    const look::Palette& palette = *palette_;
    SetTextColor(dc, win32ui::ToColorRef(palette.text_area.text));
    SetBkColor(dc, win32ui::ToColorRef(palette.text_area.background));
    // The returned brush is what the edit control paints its empty parts with.
    return reinterpret_cast<LRESULT>(text_area_background_);
}

void TSysCfgForm::LoadHandedFiles(const std::vector<std::string>& paths) {
    editor::LoadHandedFiles(*this, commands_, paths);
}

// As good as a click on the button: nothing while it is disabled.
void TSysCfgForm::CommandKey(WORD command) {
    // Any other command id is ignored.
    if (command == SYSEDITOR_COMMAND_LOAD && IsWindowEnabled(bLoad.Handle())) {
        bLoadClick();
    } else if (command == SYSEDITOR_COMMAND_SAVE && IsWindowEnabled(bSave.Handle())) {
        bSaveClick();
    }
}

void TSysCfgForm::bLoadClick() { commands_.Load(); }

void TSysCfgForm::bSaveClick() { commands_.Save(); }

std::optional<std::string> TSysCfgForm::ChooseFile(const std::string& last_chosen) {
    // No choice gives no path; paths cross between the window's wide strings and UTF-8.
    const std::optional<std::wstring> chosen =
        OpenDialog1.Execute(handle_, platform::win32::Wide(last_chosen));
    if (!chosen) {
        return std::nullopt;
    }
    return platform::win32::Utf8(*chosen);
}

void TSysCfgForm::ShowMessage(const std::string& text) {
    // The OK caption is in the catalogue's language; the palette's address is passed, or null when
    // there is none.
    win32ui::ShowMessageBox(handle_, platform::win32::Wide(text),
                            platform::win32::Wide(editor::messages::OkButton(catalogue_)),
                            palette_ ? &*palette_ : nullptr);
}

void TSysCfgForm::ShowError(const std::string& text) {
    // Errors go to a separate display, with neither the palette nor an OK caption passed.
    win32ui::ShowErrorDisplay(handle_, platform::win32::Wide(text));
}

config::LineList TSysCfgForm::TextLines() const {
    // The same read as for the captions: room for the null, then cut to what was copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Memo1)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(Memo1, text.data(), static_cast<int>(text.size()))));
    return win32ui::MemoLines(text);
}

void TSysCfgForm::ShowLines(const config::LineList& lines) {
    // Replaces the text area's whole text with the lines as MemoText joins them.
    SetWindowTextW(Memo1, win32ui::MemoText(lines).c_str());
}

// CommandKey checks this same enabled state, so the Save key follows the button.
void TSysCfgForm::SetSaveEnabled(bool enabled) { EnableWindow(bSave.Handle(), enabled); }

bool TSysCfgForm::AskYesNo(const std::string& question) {
    // The Yes and No captions come from the catalogue; the palette is passed the same way as for
    // ShowMessage.
    return win32ui::AskYesNo(handle_, platform::win32::Wide(question),
                             {platform::win32::Wide(editor::messages::YesButton(catalogue_)),
                              platform::win32::Wide(editor::messages::NoButton(catalogue_))},
                             palette_ ? &*palette_ : nullptr);
}
