/*
 * Builds the program's modal boxes as dialogs from an empty template. RunBox passes an OpenBox to
 * DialogBoxIndirectParamW. BoxProcedure keeps it in the dialog's user slot from WM_INITDIALOG on,
 * and there LayOut creates the icon, text and buttons at the window's resolution, then sizes and
 * centres the box. With a palette the box paints its body and static text in the palette's colours
 * and owner-draws its buttons through PaintPushButton; without one the system draws them. RunBox
 * deletes the font and brush made while the box was open once the dialog has ended.
 * ShowErrorDisplay uses the system's MessageBoxW instead.
 */
#include "frontend/win32/message_box.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "editor/application_title.h"
#include "editor/messages.h"
#include "frontend/win32/dpi.h"
#include "frontend/win32/letter_fonts.h"
#include "frontend/win32/owner_drawn_push_button.h"
#include "frontend/win32/style_registry.h"
#include "look/window_layout.h"
#include "platform/win32/system_function.h"
#include "platform/win32/wide_text.h"

namespace win32ui {
namespace {

// `id` is both the button control's id and the value EndDialog returns when it is pressed.
struct BoxButton {
    std::wstring text;  // '&' before the access key
    int id = IDOK;
};

struct BoxContent {
    std::wstring caption;
    std::wstring text;
    std::vector<BoxButton> buttons;
    int default_id = IDOK;  // also what Esc and the title bar's close answer
    bool error_icon = false;
    const look::Palette* palette = nullptr;  // none: the platform's own look
};

// What the box needs while it is open.
struct OpenBox {
    // Lives on RunBox's stack for as long as the dialog runs; the dialog's user slot points at it.
    const BoxContent* content = nullptr;
    HFONT font = nullptr;
    HBRUSH body = nullptr;
};

constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kBoxExStyle = WS_EX_DLGMODALFRAME;

// Sizes at 96 dots per inch.
constexpr int kMargin = 12;
constexpr int kIconGap = 12;
constexpr int kMinimumWidth = 220;  // room for the caption in any window manager's title bar
constexpr int kButtonGap = 6;
// Between a button's caption and its edges: room for the frame and the focus rectangle.
constexpr int kButtonPaddingX = 8;
constexpr int kButtonPaddingY = 4;

// The system's font for message boxes, in a face that has every letter of `texts`.
HFONT MessageFont(int dpi, std::wstring_view texts) {
    // SystemParametersInfoForDpi gives the message font at the box's resolution; without it the
    // metrics are the system's, at the system's resolution.
    static const auto metrics_for_dpi =
        platform::win32::SystemFunction<BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT)>(
            L"user32.dll", "SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (metrics_for_dpi == nullptr || !metrics_for_dpi(SPI_GETNONCLIENTMETRICS, sizeof metrics,
                                                       &metrics, 0, static_cast<UINT>(dpi))) {
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    }
    return CreateFontWithLetters(metrics.lfMessageFont, texts);
}

constexpr UINT kTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS;
// A button's caption: one line, the '&' marking the access key.
constexpr UINT kButtonTextFormat = DT_SINGLELINE;

// The width the title bar needs to show the whole caption beside its buttons.
int CaptionRoom(HWND box, const std::wstring& caption, int dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // The caption font is measured at the system's resolution, unlike the message font.
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HDC dc = GetDC(box);
    HGDIOBJ old_font = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    SelectObject(dc, old_font);
    ReleaseDC(box, dc);
    DeleteObject(font);
    // The room is the text width, four caption-button widths and two margins: a 150-pixel caption
    // with SM_CXSIZE of 36 at 96 dpi needs 150 + 144 + 24 = 318.
    return size.cx + 4 * GetSystemMetrics(SM_CXSIZE) + Scale(2 * kMargin, dpi);
}

SIZE MeasureText(HWND box, HFONT font, const std::wstring& text, int widest, UINT format) {
    HDC dc = GetDC(box);
    HGDIOBJ old_font = SelectObject(dc, font);
    RECT area{0, 0, widest, 0};
    // DT_CALCRECT draws nothing; it grows `area` to the text's size, breaking lines at `widest`
    // when the format has DT_WORDBREAK. A single line with `widest` 0 just widens to the caption.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format | DT_CALCRECT);
    SelectObject(dc, old_font);
    ReleaseDC(box, dc);
    return {area.right, area.bottom};
}

HWND AddControl(HWND box, const wchar_t* window_class, const std::wstring& text, DWORD style,
                RECT place, int id, HFONT font) {
    HWND control = CreateWindowExW(
        0, window_class, text.c_str(), WS_CHILD | WS_VISIBLE | style, place.left, place.top,
        place.right - place.left, place.bottom - place.top, box,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    // The font belongs to OpenBox and is deleted only after the dialog has ended; the control only
    // borrows it.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

// Every button as wide as the widest caption needs, never narrower than the look's button, so that
// the row reads as one.
SIZE ButtonSize(HWND box, HFONT font, const std::vector<BoxButton>& buttons, int dpi) {
    SIZE size{Scale(look::layout::kBoxButtonWidth, dpi),
              Scale(look::layout::kBoxButtonHeight, dpi)};
    for (const BoxButton& button : buttons) {
        const SIZE caption = MeasureText(box, font, button.text, 0, kButtonTextFormat);
        // A caption 60 pixels wide at 96 dpi needs 60 + 2 × 8 = 76, which replaces the look's
        // width only if that is narrower.
        size.cx = std::max(size.cx, caption.cx + 2 * Scale(kButtonPaddingX, dpi));
        size.cy = std::max(size.cy, caption.cy + 2 * Scale(kButtonPaddingY, dpi));
    }
    return size;
}

void LayOut(HWND box, OpenBox& open) {
    const BoxContent& content = *open.content;
    const int dpi = DpiOf(box);
    const auto scaled = [dpi](int pixels) { return Scale(pixels, dpi); };
    std::wstring all_texts = content.text;
    for (const BoxButton& button : content.buttons) {
        all_texts += button.text;
    }
    // One font serves the text and every button caption, so its face is chosen over all of them
    // together.
    open.font = MessageFont(dpi, all_texts);

    const RECT work = PrimaryWorkArea();
    const int icon_width = content.error_icon ? GetSystemMetrics(SM_CXICON) : 0;
    const int icon_space = content.error_icon ? icon_width + scaled(kIconGap) : 0;
    // Text wraps at two thirds of the work area, less the icon and margins: 1920 wide, no icon, 96
    // dpi gives 1280 − 24 = 1256. std::max keeps the limit positive on tiny screens.
    const int widest_text = (work.right - work.left) * 2 / 3 - icon_space - 2 * scaled(kMargin);
    const SIZE text =
        MeasureText(box, open.font, content.text, std::max(widest_text, 1), kTextFormat);
    // The content row is as tall as the taller of text and icon; the text is centred in it
    // vertically below.
    const int content_height =
        std::max(static_cast<int>(text.cy), content.error_icon ? GetSystemMetrics(SM_CYICON) : 0);
    const SIZE button = ButtonSize(box, open.font, content.buttons, dpi);
    const int button_count = static_cast<int>(content.buttons.size());
    // Two 80-pixel buttons with a 6-pixel gap make a 166-pixel row. Every caller in this file
    // passes at least one button.
    const int row_width = button_count * button.cx + (button_count - 1) * scaled(kButtonGap);
    const int width = std::max({icon_space + static_cast<int>(text.cx) + 2 * scaled(kMargin),
                                row_width + 2 * scaled(kMargin), scaled(kMinimumWidth),
                                CaptionRoom(box, content.caption, dpi)});
    // Three margins: above the content, between content and buttons, and below the buttons.
    const int height = 3 * scaled(kMargin) + content_height + button.cy;

    const int top = scaled(kMargin);
    if (content.error_icon) {
        HWND icon =
            AddControl(box, L"STATIC", L"", SS_ICON, {scaled(kMargin), top, 0, 0}, -1, open.font);
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);
    }
    const int text_left = scaled(kMargin) + icon_space;
    AddControl(box, L"STATIC", content.text, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL,
               {text_left, top + (content_height - text.cy) / 2, text_left + text.cx,
                top + (content_height - text.cy) / 2 + text.cy},
               -1, open.font);
    const int button_top = top + content_height + scaled(kMargin);
    int button_left = (width - row_width) / 2;
    HWND default_button = nullptr;
    for (const BoxButton& each : content.buttons) {
        const bool is_default = each.id == content.default_id;
        // BS_NOTIFY: the box learns which button takes the focus and makes it the one Enter
        // presses, as the system's boxes do.
        const DWORD button_style =
            WS_TABSTOP | BS_NOTIFY |
            (content.palette != nullptr ? BS_OWNERDRAW
                                        : (is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
        HWND control =
            AddControl(box, L"BUTTON", each.text, button_style,
                       {button_left, button_top, button_left + button.cx, button_top + button.cy},
                       each.id, open.font);
        if (content.palette != nullptr) {
            // Only owner-drawn buttons need the hover property, since PaintPushButton reads it.
            TrackHover(control);
        }
        if (is_default) {
            default_button = control;
        }
        button_left += button.cx + scaled(kButtonGap);
    }
    // Makes the default button the one Enter presses.
    SendMessageW(box, DM_SETDEFID, static_cast<WPARAM>(content.default_id), 0);

    const RECT frame = WindowRectFor(width, height, kBoxStyle, kBoxExStyle, dpi);
    const int frame_width = frame.right - frame.left;
    const int frame_height = frame.bottom - frame.top;
    // Centred on the primary work area as CentreOnPrimaryMonitor does, but sized in the same call.
    SetWindowPos(box, nullptr, work.left + (work.right - work.left - frame_width) / 2,
                 work.top + (work.bottom - work.top - frame_height) / 2, frame_width, frame_height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // WM_INITDIALOG returns FALSE after this, so the dialog keeps this focus instead of choosing
    // its own.
    SetFocus(default_button);
}

bool IsBoxButton(const BoxContent& content, int id) {
    return std::any_of(content.buttons.begin(), content.buttons.end(),
                       [id](const BoxButton& button) { return button.id == id; });
}

INT_PTR CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
    // The slot is zero until WM_INITDIALOG, so `open` is null for earlier messages; the colour and
    // drawing cases check for that.
    auto* open = reinterpret_cast<OpenBox*>(GetWindowLongPtrW(box, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            open = reinterpret_cast<OpenBox*>(lparam);
            SetWindowLongPtrW(box, DWLP_USER, lparam);
            SetWindowTextW(box, open->content->caption.c_str());
            if (open->content->palette != nullptr) {
                open->body = CreateSolidBrush(ToColorRef(open->content->palette->window));
                TintTitleBar(box, *open->content->palette);
            }
            LayOut(box, *open);
            return FALSE;  // the focus is set
        case WM_COMMAND: {
            const int id = LOWORD(wparam);
            // BN_SETFOCUS arrives only because of BS_NOTIFY; moving the default with the focus
            // makes Enter press the focused button.
            if (HIWORD(wparam) == BN_SETFOCUS && IsBoxButton(*open->content, id)) {
                SendMessageW(box, DM_SETDEFID, static_cast<WPARAM>(id), 0);
                return TRUE;
            }
            if (HIWORD(wparam) != BN_CLICKED) {
                return FALSE;
            }
            // Esc and the title bar's close send IDCANCEL, which answers with the default: No for
            // a question.
            if (id == IDCANCEL) {
                EndDialog(box, open->content->default_id);
                return TRUE;
            }
            if (IsBoxButton(*open->content, id)) {
                EndDialog(box, id);
                return TRUE;
            }
            return FALSE;
        }
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
            // Without a palette there is no brush, and FALSE leaves the colours to the system.
            if (open == nullptr || open->body == nullptr) {
                return FALSE;
            }
            SetTextColor(reinterpret_cast<HDC>(wparam), ToColorRef(open->content->palette->text));
            SetBkColor(reinterpret_cast<HDC>(wparam), ToColorRef(open->content->palette->window));
            // The returned brush paints the background behind the dialog and its static controls.
            return reinterpret_cast<INT_PTR>(open->body);
        case WM_DRAWITEM:
            if (open != nullptr && open->content->palette != nullptr) {
                PaintPushButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam),
                                *open->content->palette);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

// A dialog with no controls of its own: the box adds them once it knows its resolution.
struct alignas(4) EmptyDialogTemplate {
    DLGTEMPLATE header;
    WORD menu;
    WORD window_class;
    WORD title;
};

// The id of the button that answered.
int RunBox(HWND owner, const BoxContent& content) {
    EmptyDialogTemplate layout{};
    layout.header.style = kBoxStyle;
    layout.header.dwExtendedStyle = kBoxExStyle;
    OpenBox open{&content};
    // Blocks until EndDialog; the answer is the id passed to it, or −1 when the box cannot be
    // created, which AskYesNo reads as No.
    const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &layout.header, owner,
                                                   BoxProcedure, reinterpret_cast<LPARAM>(&open));
    // Only now are the box's controls, which use them, gone.
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(open.font), static_cast<HGDIOBJ>(open.body)}) {
        if (object != nullptr) {
            DeleteObject(object);
        }
    }
    return static_cast<int>(answer);
}

std::wstring Wide(std::string_view utf8) { return platform::win32::Wide(utf8); }

}  // namespace

const std::wstring& ApplicationTitle() {
    static const std::wstring title = [] {
        std::vector<wchar_t> path(MAX_PATH);
        // The name is cut when the buffer is too small; grow it until the whole path fits.
        while (GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())) ==
                   path.size() &&
               path.size() < 65536) {
            path.resize(path.size() * 2);
        }
        const std::u16string units =
            editor::ApplicationTitle(reinterpret_cast<const char16_t*>(path.data()));
        return std::wstring(units.begin(), units.end());
    }();
    return title;
}

bool AskYesNo(HWND owner, const std::wstring& text, const QuestionButtons& buttons,
              const look::Palette* palette) {
    // No is the default, so Enter at first, Esc and close all answer false.
    return RunBox(owner, {ApplicationTitle(),
                          text,
                          {{buttons.yes, IDYES}, {buttons.no, IDNO}},
                          IDNO,
                          false,
                          palette}) == IDYES;
}

void ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& ok_button,
                    const look::Palette* palette) {
    RunBox(owner, {ApplicationTitle(), text, {{ok_button, IDOK}}, IDOK, false, palette});
}

void ShowErrorDisplay(HWND owner, const std::wstring& text) {
    // The system's box: no palette and no resizing to the text.
    MessageBoxW(owner, text.c_str(), ApplicationTitle().c_str(), MB_ICONERROR | MB_OK);
}

void ShowStyleNotFound(const translations::Catalogue& catalogue, std::string_view style_name) {
    // No owner, the error icon and no palette, so the box wears the platform's look.
    RunBox(nullptr, {Wide(editor::messages::StyleErrorCaption(catalogue)),
                     Wide(editor::messages::StyleNotFoundText(catalogue, style_name)),
                     {{Wide(editor::messages::StyleErrorButton(catalogue)), IDOK}},
                     IDOK,
                     true,
                     nullptr});
}

}  // namespace win32ui
