/*
 * Finds a named style's palette among the program's resources and tints title bars through
 * DwmSetWindowAttribute, which is looked up at run time. LoadStyle turns the style name into a
 * resource name and reads the resource. It accepts the palette only when the palette's own name
 * matches exactly. TrySetStyle tells the user when that fails. TintTitleBar asks for dark mode
 * first, then for the border, caption and text colours.
 */
#include "frontend/win32/style_registry.h"

#include <string>

#include "editor/messages.h"
#include "frontend/win32/message_box.h"
#include "platform/win32/system_function.h"

namespace win32ui {
namespace {

// The style's resource: type VCLSTYLE, the name in capitals without blanks.
constexpr const wchar_t* kStyleResourceType = L"VCLSTYLE";

// Drops spaces and upper-cases ASCII letters only: "Cobalt XEMedia" becomes "COBALTXEMEDIA"; other
// characters pass through unchanged.
std::wstring ResourceName(std::string_view style_name) {
    std::wstring name;
    for (const char c : style_name) {
        if (c != ' ') {
            name += static_cast<wchar_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
    }
    return name;
}

std::optional<look::Palette> LoadStyle(std::string_view style_name) {
    // A null module means the program's own executable.
    HRSRC found = FindResourceW(nullptr, ResourceName(style_name).c_str(), kStyleResourceType);
    if (found == nullptr) {
        return std::nullopt;
    }
    const void* data = LockResource(LoadResource(nullptr, found));
    if (data == nullptr) {
        return std::nullopt;
    }
    // The length comes from the resource's size, so the data need not end in a null.
    std::optional<look::Palette> palette = look::Palette::Read(
        std::string_view(static_cast<const char*>(data), SizeofResource(nullptr, found)));
    // Different names can map to the same resource name, so only a palette whose own name matches
    // exactly is accepted.
    if (!palette || palette->name != style_name) {
        return std::nullopt;
    }
    return palette;
}

// Attributes of DwmSetWindowAttribute; older SDK headers lack some of them.
constexpr DWORD kImmersiveDarkMode = 20;
// Tried only when the newer attribute is refused.
constexpr DWORD kImmersiveDarkModeBefore20H1 = 19;
constexpr DWORD kBorderColour = 34;
constexpr DWORD kCaptionColour = 35;
constexpr DWORD kTextColour = 36;

using DwmSetWindowAttributeFunction = HRESULT(WINAPI*)(HWND, DWORD, const void*, DWORD);

}  // namespace

std::optional<look::Palette> TrySetStyle(const translations::Catalogue& catalogue,
                                         std::string_view name) {
    std::optional<look::Palette> palette = LoadStyle(name);
    if (!palette) {
        ShowStyleNotFound(catalogue, name);
    }
    return palette;
}

void TintTitleBar(HWND window, const look::Palette& palette, bool active) {
    // Looked up once per process; a null result means the function is missing, and nothing is
    // tinted.
    static const auto set_attribute =
        platform::win32::SystemFunction<DwmSetWindowAttributeFunction>(L"dwmapi.dll",
                                                                       "DwmSetWindowAttribute");
    if (set_attribute == nullptr) {
        return;
    }
    const BOOL dark = TRUE;
    if (FAILED(set_attribute(window, kImmersiveDarkMode, &dark, sizeof dark))) {
        set_attribute(window, kImmersiveDarkModeBefore20H1, &dark, sizeof dark);
    }
    // Windows 11 and later; earlier versions refuse these and keep the dark title bar.
    const COLORREF border = ToColorRef(palette.title_bar.border);
    const COLORREF caption = ToColorRef(palette.title_bar.background);
    // Only the text colour follows activation; the border and caption colours stay the same either
    // way.
    const COLORREF text =
        ToColorRef(active ? palette.title_bar.text : palette.title_bar.text_inactive);
    // Failures are ignored, so each attribute applies independently of the others.
    set_attribute(window, kBorderColour, &border, sizeof border);
    set_attribute(window, kCaptionColour, &caption, sizeof caption);
    set_attribute(window, kTextColour, &text, sizeof text);
}

}  // namespace win32ui
