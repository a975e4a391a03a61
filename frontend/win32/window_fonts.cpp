/*
 * Creates the window's fonts at a given dots-per-inch by walking each face's list of families.
 * Font enumeration tells whether the system has a family, and the first family it has names the
 * font. When none is found, the face name stays empty and the system picks a face of the asked
 * height.
 */
#include "frontend/win32/window_fonts.h"

#include <string>

#include "frontend/win32/dpi.h"
#include "look/fonts.h"
#include "platform/win32/wide_text.h"

namespace win32ui {
namespace {

bool HasFace(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the last
    // slot stays a terminator and a long name is cut short.
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    HDC screen = GetDC(nullptr);
    bool found = false;
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found_flag) -> int {
            *reinterpret_cast<bool*>(found_flag) = true;
            // Returning 0 stops the enumeration at the first match, since one match is enough.
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// The first face of the list that the system has; the system's choice when it has none of them.
HFONT CreateFace(const look::FontFace& face, int dpi) {
    LOGFONTW font{};
    font.lfHeight = -Scale(face.pixels, dpi);  // the character height without internal leading
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    for (const std::string_view family : face.families) {
        const std::wstring name = platform::win32::Wide(family);
        if (HasFace(name.c_str())) {
            wcsncpy(font.lfFaceName, name.c_str(), LF_FACESIZE - 1);
            break;
        }
    }
    return CreateFontIndirectW(&font);
}

}  // namespace

HFONT CreateWindowFont(int dpi) { return CreateFace(look::kWindowFont, dpi); }

HFONT CreateCaptionFont(int dpi) { return CreateFace(look::kCaptionFont, dpi); }

}  // namespace win32ui
