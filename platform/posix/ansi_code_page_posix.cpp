#include "platform/ansi_code_page.h"
#include "platform/posix/windows_1252.h"

// Linux has no ANSI code page of its own; the game's files are written on western Windows, so
// Windows-1252 serves both directions.
namespace platform {

// One byte, one character.
std::size_t WholeCharactersLength(std::span<const std::uint8_t> bytes) { return bytes.size(); }

void AppendAnsiAsUnicode(std::span<const std::uint8_t> bytes, Utf16Buffer& text) {
    const std::size_t start = text.size();
    text.resize(start + bytes.size());
    windows_1252::Decode(bytes.data(), bytes.size(), text.data() + start);
}

void AppendUnicodeAsAnsi(std::u16string_view text, Bytes& bytes) {
    const std::size_t start = bytes.size();
    bytes.resize(start + text.size());
    const std::size_t written =
        windows_1252::Encode(text.data(), text.size(), bytes.data() + start);
    bytes.resize(start + written);
}

}  // namespace platform
