#include "frontend/win32/memo_text.h"

namespace win32ui {
namespace {

std::u16string_view Units(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

}  // namespace

std::wstring MemoText(const config::LineList& lines) {
    std::wstring text;
    text.reserve(lines.TextLength() + 2 * lines.size());
    for (std::u16string_view line : lines) {
        text.append(reinterpret_cast<const wchar_t*>(line.data()), line.size());
        text.append(L"\r\n");
    }
    return text;
}

config::LineList MemoLines(std::wstring_view text) {
    config::LineList lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(L'\n', start)) != std::wstring_view::npos;
         start = end + 1) {
        const std::size_t length =
            end > start && text[end - 1] == L'\r' ? end - 1 - start : end - start;
        lines.push_back(Units(text.substr(start, length)));
    }
    if (start < text.size()) {
        lines.push_back(Units(text.substr(start)));
    }
    return lines;
}

}  // namespace win32ui
