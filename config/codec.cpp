#include "config/codec.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "config/kernels.h"
#include "config/line_breaks.h"
#include "config/stored_form.h"

namespace config {
namespace {

// The stored bytes are flipped a piece at a time into a buffer small enough to stay in the cache
// while the code page conversion reads it back.
constexpr std::size_t kPieceSize = 64 * 1024;

// Converts up to the first NUL byte and no further: the NUL ends the line list, so nothing after it
// is ever shown, and a file of NULs costs no memory for text. No code page makes anything but a
// NUL of the byte 0x00 or uses it inside a multi-byte character.
platform::Utf16Buffer PlainText(std::span<const std::uint8_t> stored,
                                platform::CodePage code_page) {
    platform::Utf16Buffer text;
    // One more for the NUL that splitting may put after the last line.
    text.reserve(stored.size() + 1);
    platform::Bytes plain;
    std::size_t carriage_returns = 0;
    bool cut = false;
    for (std::size_t start = 0; start < stored.size() && !cut;) {
        std::size_t length = std::min(kPieceSize, stored.size() - start);
        plain.resize(length);
        std::size_t after =
            kernels::Flip(stored.data() + start, length, plain.data(), carriage_returns);
        // A piece ends with a whole character, so that the conversion sees every one whole; the
        // rest of a split one starts the next piece, flipped again from there.
        const std::size_t whole = platform::WholeCharactersLength(code_page, plain);
        if (start + length < stored.size() && whole < length && whole > 0) {
            length = whole;
            plain.resize(length);
            after = kernels::Flip(stored.data() + start, length, plain.data(), carriage_returns);
        }
        carriage_returns = after;
        const void* nul = std::memchr(plain.data(), 0, plain.size());
        if (nul != nullptr) {
            // The NUL itself stays, for the splitting to end the list there.
            plain.resize(
                static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - plain.data()) + 1);
            cut = true;
        }
        platform::AppendCodePageAsUnicode(code_page, plain, text);
        start += length;
    }
    return text;
}

}  // namespace

platform::Bytes FlipConfigBytes(std::span<const std::uint8_t> bytes) {
    platform::Bytes flipped(bytes.size());
    kernels::Flip(bytes.data(), bytes.size(), flipped.data(), 0);
    return flipped;
}

LineList DecodeConfigLines(std::span<const std::uint8_t> stored, platform::CodePage code_page) {
    std::optional<std::size_t> cut_line;
    return DecodeConfigLines(stored, cut_line, code_page);
}

LineList DecodeConfigLines(std::span<const std::uint8_t> stored,
                           std::optional<std::size_t>& cut_line, platform::CodePage code_page) {
    return SplitLines(PlainText(stored, code_page), cut_line);
}

platform::Bytes EncodeConfigLines(const LineList& lines, platform::CodePage code_page) {
    platform::Bytes bytes;
    bytes.reserve(lines.TextLength() + 2 * lines.size());
    for (std::u16string_view line : lines) {
        platform::AppendUnicodeAsCodePage(code_page, line, bytes);
        bytes.push_back(kCarriageReturn);
        bytes.push_back(kLineFeed);
    }
    kernels::Flip(bytes.data(), bytes.size(), bytes.data(), 0);
    return bytes;
}

}  // namespace config
