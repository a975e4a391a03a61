#include <windows.h>

#include "platform/ansi_code_page.h"

// The system's ANSI code page (GetACP), with no flags and no explicit default character, so that
// Windows' own best-fit and stand-in rules apply.
namespace platform {

void AppendAnsiAsUnicode(std::span<const std::uint8_t> bytes, Utf16Buffer& text) {
    if (bytes.empty()) {
        return;
    }
    const auto* from = reinterpret_cast<const char*>(bytes.data());
    const int count = static_cast<int>(bytes.size());
    const int units = MultiByteToWideChar(CP_ACP, 0, from, count, nullptr, 0);
    const std::size_t start = text.size();
    text.resize(start + static_cast<std::size_t>(units));
    MultiByteToWideChar(CP_ACP, 0, from, count, reinterpret_cast<wchar_t*>(text.data() + start),
                        units);
}

void AppendUnicodeAsAnsi(std::u16string_view text, Bytes& bytes) {
    if (text.empty()) {
        return;
    }
    const auto* from = reinterpret_cast<const wchar_t*>(text.data());
    const int count = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_ACP, 0, from, count, nullptr, 0, nullptr, nullptr);
    const std::size_t start = bytes.size();
    bytes.resize(start + static_cast<std::size_t>(size));
    WideCharToMultiByte(CP_ACP, 0, from, count, reinterpret_cast<char*>(bytes.data() + start), size,
                        nullptr, nullptr);
}

}  // namespace platform
