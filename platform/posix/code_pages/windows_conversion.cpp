#include "platform/posix/code_pages/windows_conversion.h"

namespace platform::code_pages {
namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

}  // namespace

const CodePageTable* FindCodePageTable(unsigned number) {
    for (const CodePageTable& table : CodePageTables()) {
        if (table.number == number) {
            return &table;
        }
    }
    return nullptr;
}

std::size_t WholeCharactersLength(const CodePageTable& table, std::span<const std::uint8_t> bytes) {
    if (!table.double_byte) {
        return bytes.size();
    }
    // Only a walk from a known start tells lead bytes from trail bytes.
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = table.lead_rows[bytes[at]] != 0 ? 2 : 1;
        if (at + length > bytes.size()) {
            break;
        }
        at += length;
    }
    return at;
}

void AppendDecoded(const CodePageTable& table, std::span<const std::uint8_t> bytes,
                   Utf16Buffer& text) {
    const std::size_t start = text.size();
    // Never more characters than bytes.
    text.resize(start + bytes.size());
    char16_t* out = text.data() + start;
    const std::size_t count = bytes.size();
    for (std::size_t at = 0; at < count;) {
        const std::uint8_t byte = bytes[at++];
        const unsigned row = table.lead_rows[byte];
        if (row == 0) {
            *out++ = table.bytes[byte];
        } else if (at < count && bytes[at] != 0) {
            // Windows takes the byte after a lead byte as its trail, whatever it is, a line
            // break included; only a NUL stays itself.
            *out++ = table.pairs[(row - 1) * 256u + bytes[at++]];
        } else {
            *out++ = table.lone_lead;
        }
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
}

void AppendEncoded(const CodePageTable& table, std::u16string_view text, Bytes& bytes) {
    const std::size_t start = bytes.size();
    // Never more than two bytes a unit.
    bytes.resize(start + 2 * text.size());
    std::uint8_t* out = bytes.data() + start;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (IsHighSurrogate(unit) && at + 1 < text.size() && IsLowSurrogate(text[at + 1])) {
            // No code page here has a character outside the first plane: the pair gets the
            // stand-in that a lone surrogate gets.
            ++at;
        }
        const std::uint16_t code = EncodedUnit(table, unit);
        if (code > 0xFF) {
            *out++ = static_cast<std::uint8_t>(code >> 8);
        }
        *out++ = static_cast<std::uint8_t>(code);
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
}

}  // namespace platform::code_pages
