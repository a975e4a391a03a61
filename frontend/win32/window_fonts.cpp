#include "frontend/win32/window_fonts.h"

#include <initializer_list>

#include "frontend/win32/dpi.h"

namespace win32ui {
namespace {

bool HasFace(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    HDC screen = GetDC(nullptr);
    bool found = false;
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found_flag) -> int {
            *reinterpret_cast<bool*>(found_flag) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// The first face of the list that the system has; the system's choice when it has none of them.
HFONT CreateFace(std::initializer_list<const wchar_t*> faces, int pixels_at_96, int dpi) {
    LOGFONTW font{};
    font.lfHeight = -Scale(pixels_at_96, dpi);  // the character height without internal leading
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    for (const wchar_t* face : faces) {
        if (HasFace(face)) {
            wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
            break;
        }
    }
    return CreateFontIndirectW(&font);
}

}  // namespace

HFONT CreateWindowFont(int dpi) { return CreateFace({L"Tahoma", L"DejaVu Sans"}, 11, dpi); }

HFONT CreateCaptionFont(int dpi) {
    return CreateFace({L"Segoe UI", L"Open Sans", L"DejaVu Sans", L"Tahoma"}, 12, dpi);
}

}  // namespace win32ui
