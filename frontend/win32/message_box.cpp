#include "frontend/win32/message_box.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "editor/application_title.h"
#include "editor/messages.h"
#include "frontend/win32/dpi.h"
#include "frontend/win32/owner_drawn_push_button.h"
#include "frontend/win32/style_registry.h"
#include "look/window_layout.h"
#include "platform/win32/system_function.h"
#include "platform/win32/wide_text.h"

namespace win32ui {
namespace {

struct BoxContent {
    std::wstring caption;
    std::wstring text;
    std::wstring button;
    bool error_icon = false;
    const look::Palette* palette = nullptr;  // none: the platform's own look
};

// What the box needs while it is open.
struct OpenBox {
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

HFONT MessageFont(int dpi) {
    static const auto metrics_for_dpi =
        platform::win32::SystemFunction<BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT)>(
            L"user32.dll", "SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (metrics_for_dpi == nullptr || !metrics_for_dpi(SPI_GETNONCLIENTMETRICS, sizeof metrics,
                                                       &metrics, 0, static_cast<UINT>(dpi))) {
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    }
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

constexpr UINT kTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS;

// The width the title bar needs to show the whole caption beside its buttons.
int CaptionRoom(HWND box, const std::wstring& caption, int dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HDC dc = GetDC(box);
    HGDIOBJ old_font = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    SelectObject(dc, old_font);
    ReleaseDC(box, dc);
    DeleteObject(font);
    return size.cx + 4 * GetSystemMetrics(SM_CXSIZE) + Scale(2 * kMargin, dpi);
}

SIZE MeasureText(HWND box, HFONT font, const std::wstring& text, int widest) {
    HDC dc = GetDC(box);
    HGDIOBJ old_font = SelectObject(dc, font);
    RECT area{0, 0, widest, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, kTextFormat | DT_CALCRECT);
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
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void LayOut(HWND box, OpenBox& open) {
    const BoxContent& content = *open.content;
    const int dpi = DpiOf(box);
    const auto scaled = [dpi](int pixels) { return Scale(pixels, dpi); };
    open.font = MessageFont(dpi);

    const RECT work = PrimaryWorkArea();
    const int icon_width = content.error_icon ? GetSystemMetrics(SM_CXICON) : 0;
    const int icon_space = content.error_icon ? icon_width + scaled(kIconGap) : 0;
    const int widest_text = (work.right - work.left) * 2 / 3 - icon_space - 2 * scaled(kMargin);
    const SIZE text = MeasureText(box, open.font, content.text, std::max(widest_text, 1));
    const int content_height =
        std::max(static_cast<int>(text.cy), content.error_icon ? GetSystemMetrics(SM_CYICON) : 0);
    const int button_width = scaled(look::layout::kBoxButtonWidth);
    const int button_height = scaled(look::layout::kBoxButtonHeight);
    const int width = std::max({icon_space + static_cast<int>(text.cx) + 2 * scaled(kMargin),
                                button_width + 2 * scaled(kMargin), scaled(kMinimumWidth),
                                CaptionRoom(box, content.caption, dpi)});
    const int height = 3 * scaled(kMargin) + content_height + button_height;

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
    const int button_left = (width - button_width) / 2;
    const int button_top = top + content_height + scaled(kMargin);
    const DWORD button_style =
        WS_TABSTOP | (content.palette != nullptr ? BS_OWNERDRAW : BS_DEFPUSHBUTTON);
    HWND button = AddControl(
        box, L"BUTTON", content.button, button_style,
        {button_left, button_top, button_left + button_width, button_top + button_height}, IDOK,
        open.font);
    if (content.palette != nullptr) {
        TrackHover(button);
    }
    SendMessageW(box, DM_SETDEFID, IDOK, 0);

    const RECT frame = WindowRectFor(width, height, kBoxStyle, kBoxExStyle, dpi);
    const int frame_width = frame.right - frame.left;
    const int frame_height = frame.bottom - frame.top;
    SetWindowPos(box, nullptr, work.left + (work.right - work.left - frame_width) / 2,
                 work.top + (work.bottom - work.top - frame_height) / 2, frame_width, frame_height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetFocus(button);
}

INT_PTR CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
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
        case WM_COMMAND:
            if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
                EndDialog(box, IDOK);
                return TRUE;
            }
            return FALSE;
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
            if (open == nullptr || open->body == nullptr) {
                return FALSE;
            }
            SetTextColor(reinterpret_cast<HDC>(wparam), ToColorRef(open->content->palette->text));
            SetBkColor(reinterpret_cast<HDC>(wparam), ToColorRef(open->content->palette->window));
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

void RunBox(HWND owner, const BoxContent& content) {
    EmptyDialogTemplate layout{};
    layout.header.style = kBoxStyle;
    layout.header.dwExtendedStyle = kBoxExStyle;
    OpenBox open{&content};
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &layout.header, owner, BoxProcedure,
                            reinterpret_cast<LPARAM>(&open));
    // Only now are the box's controls, which use them, gone.
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(open.font), static_cast<HGDIOBJ>(open.body)}) {
        if (object != nullptr) {
            DeleteObject(object);
        }
    }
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

bool AskYesNo(HWND owner, const std::wstring& text) {
    return MessageBoxW(owner, text.c_str(), ApplicationTitle().c_str(),
                       MB_YESNO | MB_DEFBUTTON2 | MB_SETFOREGROUND) == IDYES;
}

void ShowMessageBox(const translations::Catalogue& catalogue, HWND owner, const std::wstring& text,
                    const look::Palette* palette) {
    RunBox(owner,
           {ApplicationTitle(), text, Wide(editor::messages::OkButton(catalogue)), false, palette});
}

void ShowErrorDisplay(HWND owner, const std::wstring& text) {
    MessageBoxW(owner, text.c_str(), ApplicationTitle().c_str(), MB_ICONERROR | MB_OK);
}

void ShowStyleNotFound(const translations::Catalogue& catalogue, std::string_view style_name) {
    RunBox(nullptr, {Wide(editor::messages::StyleErrorCaption(catalogue)),
                     Wide(editor::messages::StyleNotFoundText(catalogue, style_name)),
                     Wide(editor::messages::StyleErrorButton(catalogue)), true, nullptr});
}

}  // namespace win32ui
