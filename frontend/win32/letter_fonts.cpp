#include "frontend/win32/letter_fonts.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace win32ui {
namespace {

// Japanese faces first: a text with kana reads wrong in a Chinese face's kanji, while the Chinese
// and Korean faces are tried whenever a Japanese one lacks a letter (hanzi, hangul).
constexpr const wchar_t* kFacesWithMoreLetters[] = {
    L"Yu Gothic UI",        L"Meiryo UI",        L"MS UI Gothic",        L"Microsoft YaHei UI",
    L"Microsoft YaHei",     L"SimSun",           L"Malgun Gothic",       L"Gulim",
    L"WenQuanYi Micro Hei", L"Noto Sans CJK JP", L"Droid Sans Fallback",
};

// Whether the face that `font` gives on this system draws every letter of `text`; control
// characters, which no face draws, do not count.
bool HasLetters(HFONT font, std::wstring_view text) {
    std::wstring letters;
    std::copy_if(text.begin(), text.end(), std::back_inserter(letters),
                 [](wchar_t unit) { return unit >= L' '; });
    if (letters.empty()) {
        return true;
    }
    std::vector<WORD> glyphs(letters.size());
    HDC screen = GetDC(nullptr);
    HGDIOBJ old_font = SelectObject(screen, font);
    const DWORD found = GetGlyphIndicesW(screen, letters.data(), static_cast<int>(letters.size()),
                                         glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(screen, old_font);
    ReleaseDC(nullptr, screen);
    return found != GDI_ERROR &&
           std::none_of(glyphs.begin(), glyphs.end(), [](WORD glyph) { return glyph == 0xFFFF; });
}

}  // namespace

HFONT CreateFontWithLetters(LOGFONTW font, std::wstring_view text) {
    HFONT wanted = CreateFontIndirectW(&font);
    if (HasLetters(wanted, text)) {
        return wanted;
    }
    for (const wchar_t* face : kFacesWithMoreLetters) {
        LOGFONTW other = font;
        wcsncpy(other.lfFaceName, face, LF_FACESIZE - 1);
        other.lfFaceName[LF_FACESIZE - 1] = L'\0';
        other.lfCharSet = DEFAULT_CHARSET;
        HFONT candidate = CreateFontIndirectW(&other);
        if (HasLetters(candidate, text)) {
            DeleteObject(wanted);
            return candidate;
        }
        DeleteObject(candidate);
    }
    return wanted;
}

}  // namespace win32ui
