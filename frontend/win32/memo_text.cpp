/*
 * Converts between the editor's lines and the EDIT control's text: CR LF after each line one way,
 * config::SplitWrittenText the other.
 */
#include "frontend/win32/memo_text.h"

#include "config/line_breaks.h"

namespace win32ui {

std::wstring MemoText(const config::LineList& lines) {
    std::wstring text;
    text.reserve(lines.TextLength() + 2 * lines.size());
    for (std::u16string_view line : lines) {
        // This cast relies on wchar_t being 16 bits, as it is on Windows.
        text.append(reinterpret_cast<const wchar_t*>(line.data()), line.size());
        text.append(L"\r\n");
    }
    return text;
}

config::LineList MemoLines(std::wstring_view text) {
    return config::SplitWrittenText(platform::Utf16Buffer(text.begin(), text.end()));
}

}  // namespace win32ui
