#include "platform/code_page.h"

#include <algorithm>
#include <iterator>

#include "platform/posix/code_pages/windows_conversion.h"
#include "platform/posix/locale_code_page.h"
#include "platform/posix/windows_1252.h"

// Linux has no ANSI code page of its own. The game runs under Wine, which gives it the ANSI code
// page of the user's locale; the same locale gives ours. Every code page is a table made at build
// time; Windows-1252, the western one and by far the most common, has vectorised routines instead.
namespace platform {
namespace {

bool IsWindows1252(CodePage code_page) { return code_page == CodePage::Windows1252(); }

// Every code page the platform hands out has its table.
const code_pages::CodePageTable& TableOf(CodePage code_page) {
    return *code_pages::FindCodePageTable(code_page.Number());
}

}  // namespace

CodePage AnsiCodePage() {
    const unsigned number = AnsiCodePageOfEnvironment();
    return code_pages::FindCodePageTable(number) ? CodePage(number) : CodePage::Windows1252();
}

std::optional<CodePage> CodePageOfNumber(unsigned number) {
    if (std::ranges::find(kAnsiCodePageNumbers, number) == std::end(kAnsiCodePageNumbers) ||
        !code_pages::FindCodePageTable(number)) {
        return std::nullopt;
    }
    return CodePage(number);
}

std::size_t WholeCharactersLength(CodePage code_page, std::span<const std::uint8_t> bytes) {
    if (IsWindows1252(code_page)) {
        return bytes.size();
    }
    return code_pages::WholeCharactersLength(TableOf(code_page), bytes);
}

void AppendCodePageAsUnicode(CodePage code_page, std::span<const std::uint8_t> bytes,
                             Utf16Buffer& text) {
    if (!IsWindows1252(code_page)) {
        code_pages::AppendDecoded(TableOf(code_page), bytes, text);
        return;
    }
    const std::size_t start = text.size();
    text.resize(start + bytes.size());
    windows_1252::Decode(bytes.data(), bytes.size(), text.data() + start);
}

void AppendUnicodeAsCodePage(CodePage code_page, std::u16string_view text, Bytes& bytes) {
    if (!IsWindows1252(code_page)) {
        code_pages::AppendEncoded(TableOf(code_page), text, bytes);
        return;
    }
    const std::size_t start = bytes.size();
    bytes.resize(start + text.size());
    const std::size_t written =
        windows_1252::Encode(text.data(), text.size(), bytes.data() + start);
    bytes.resize(start + written);
}

}  // namespace platform
