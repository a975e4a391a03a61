#include <windows.h>

#include "platform/code_page.h"

// Windows converts every code page itself, by its number, with no flags and no explicit default
// character, so that Windows' own best-fit and stand-in rules apply.
namespace platform {

CodePage AnsiCodePage() { return CodePage(GetACP()); }

std::size_t WholeCharactersLength(CodePage code_page, std::span<const std::uint8_t> bytes) {
    CPINFO info{};
    if (!GetCPInfo(code_page.Number(), &info) || info.MaxCharSize == 1) {
        return bytes.size();
    }
    if (code_page.Number() == CP_UTF8) {
        // Back over the continuation bytes to the last lead byte; keep its character only if all
        // of it is there.
        std::size_t lead = bytes.size();
        while (lead > 0 && (bytes[lead - 1] & 0xC0) == 0x80 && bytes.size() - lead < 3) {
            --lead;
        }
        if (lead == 0) {
            return bytes.size();
        }
        const std::uint8_t first = bytes[lead - 1];
        const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        return bytes.size() - (lead - 1) >= length ? bytes.size() : lead - 1;
    }
    // Double-byte code pages: only a walk from a known start tells lead bytes from trail bytes.
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = IsDBCSLeadByteEx(code_page.Number(), bytes[at]) ? 2 : 1;
        if (at + length > bytes.size()) {
            break;
        }
        at += length;
    }
    return at;
}

void AppendCodePageAsUnicode(CodePage code_page, std::span<const std::uint8_t> bytes,
                             Utf16Buffer& text) {
    if (bytes.empty()) {
        return;
    }
    const auto* from = reinterpret_cast<const char*>(bytes.data());
    const int count = static_cast<int>(bytes.size());
    const int units = MultiByteToWideChar(code_page.Number(), 0, from, count, nullptr, 0);
    const std::size_t start = text.size();
    text.resize(start + static_cast<std::size_t>(units));
    MultiByteToWideChar(code_page.Number(), 0, from, count,
                        reinterpret_cast<wchar_t*>(text.data() + start), units);
}

void AppendUnicodeAsCodePage(CodePage code_page, std::u16string_view text, Bytes& bytes) {
    if (text.empty()) {
        return;
    }
    const auto* from = reinterpret_cast<const wchar_t*>(text.data());
    const int count = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(code_page.Number(), 0, from, count, nullptr, 0, nullptr, nullptr);
    const std::size_t start = bytes.size();
    bytes.resize(start + static_cast<std::size_t>(size));
    WideCharToMultiByte(code_page.Number(), 0, from, count,
                        reinterpret_cast<char*>(bytes.data() + start), size, nullptr, nullptr);
}

}  // namespace platform
