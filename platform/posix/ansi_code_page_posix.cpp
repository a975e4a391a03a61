#include "platform/ansi_code_page.h"
#include "platform/posix/code_pages/code_page.h"
#include "platform/posix/locale_code_page.h"
#include "platform/posix/windows_1252.h"

// Linux has no ANSI code page of its own. The game runs under Wine, which gives it the ANSI code
// page of the user's locale; the same locale gives ours. Windows-1252, the western one, has fast
// routines of its own.
namespace platform {
namespace {

// nullptr for Windows-1252.
const code_pages::CodePageTable* LocaleCodePage() {
    static const code_pages::CodePageTable* const table = [] {
        const unsigned number = AnsiCodePageOfEnvironment();
        return number == 1252 ? nullptr : code_pages::FindCodePageTable(number);
    }();
    return table;
}

}  // namespace

std::size_t WholeCharactersLength(std::span<const std::uint8_t> bytes) {
    if (const code_pages::CodePageTable* table = LocaleCodePage()) {
        return code_pages::WholeCharactersLength(*table, bytes);
    }
    return bytes.size();
}

void AppendAnsiAsUnicode(std::span<const std::uint8_t> bytes, Utf16Buffer& text) {
    if (const code_pages::CodePageTable* table = LocaleCodePage()) {
        code_pages::AppendDecoded(*table, bytes, text);
        return;
    }
    const std::size_t start = text.size();
    text.resize(start + bytes.size());
    windows_1252::Decode(bytes.data(), bytes.size(), text.data() + start);
}

void AppendUnicodeAsAnsi(std::u16string_view text, Bytes& bytes) {
    if (const code_pages::CodePageTable* table = LocaleCodePage()) {
        code_pages::AppendEncoded(*table, text, bytes);
        return;
    }
    const std::size_t start = bytes.size();
    bytes.resize(start + text.size());
    const std::size_t written =
        windows_1252::Encode(text.data(), text.size(), bytes.data() + start);
    bytes.resize(start + written);
}

}  // namespace platform
