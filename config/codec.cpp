#include "config/codec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <utility>

#include "config/kernels.h"
#include "platform/ansi_code_page.h"

namespace config {
namespace {

// The stored bytes are flipped a piece at a time into a buffer small enough to stay in the cache
// while the code page conversion reads it back.
constexpr std::size_t kPieceSize = 64 * 1024;

// Converts up to the first NUL byte and no further: the NUL ends the line list, so nothing after it
// is ever shown, and a file of NULs costs no memory for text. No code page makes anything but a
// NUL of the byte 0x00 or uses it inside a multi-byte character. `cut` tells whether one was met.
platform::Utf16Buffer PlainText(std::span<const std::uint8_t> stored, bool& cut) {
    platform::Utf16Buffer text;
    // One more for the NUL that may have to follow the last line.
    text.reserve(stored.size() + 1);
    platform::Bytes plain;
    std::size_t carriage_returns = 0;
    cut = false;
    for (std::size_t start = 0; start < stored.size() && !cut;) {
        std::size_t length = std::min(kPieceSize, stored.size() - start);
        plain.resize(length);
        std::size_t after =
            kernels::Flip(stored.data() + start, length, plain.data(), carriage_returns);
        // A piece ends with a whole character, so that the conversion sees every one whole; the
        // rest of a split one starts the next piece, flipped again from there.
        const std::size_t whole = platform::WholeCharactersLength(plain);
        if (start + length < stored.size() && whole < length && whole > 0) {
            length = whole;
            plain.resize(length);
            after = kernels::Flip(stored.data() + start, length, plain.data(), carriage_returns);
        }
        carriage_returns = after;
        const void* nul = std::memchr(plain.data(), 0, plain.size());
        if (nul != nullptr) {
            plain.resize(
                static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - plain.data()));
            cut = true;
        }
        platform::AppendAnsiAsUnicode(plain, text);
        start += length;
    }
    return text;
}

// Rewrites the text in place so that every line is followed by one NUL in place of its line
// break; no line break is shorter than that, so the text never has to grow past one NUL after
// the last line. Walks the line breaks and NULs in order, a mask of them at a time; a break that
// the previous one stepped over (the LF of a CR LF) lies before `line_start` and is passed by.
// Returns the number of lines; `cut` is set when a NUL ended the text early, `last_line_open`
// when the last line kept ended without a line break.
std::size_t TerminateLines(platform::Utf16Buffer& text, bool& cut, bool& last_line_open) {
    last_line_open = false;
    std::size_t lines = 0;
    std::size_t written = 0;
    std::size_t line_start = 0;
    const auto end_line = [&](std::size_t line_end) {
        const std::size_t length = line_end - line_start;
        if (written != line_start) {
            std::memmove(text.data() + written, text.data() + line_start,
                         length * sizeof(char16_t));
        }
        written += length;
        text[written++] = u'\0';
        ++lines;
    };
    const std::size_t size = text.size();
    for (std::size_t block = 0; block < size; block += kernels::kMaskWidth) {
        for (std::uint64_t mask = kernels::LineBreakMask(text.data() + block, size - block);
             mask != 0; mask &= mask - 1) {
            const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(mask));
            if (at < line_start) {
                continue;
            }
            if (text[at] == u'\0') {
                if (at > line_start) {
                    end_line(at);
                    last_line_open = true;
                }
                cut = true;
                text.resize(written);
                return lines;
            }
            const bool carriage_return = text[at] == u'\r';
            end_line(at);
            line_start = at + 1;
            if (carriage_return && line_start < size && text[line_start] == u'\n') {
                ++line_start;
            }
        }
    }
    if (line_start < size) {
        text.push_back(u'\0');  // within the room reserved for it; end_line overwrites it
        end_line(size);
        last_line_open = true;
    }
    text.resize(written);
    return lines;
}

}  // namespace

platform::Bytes FlipConfigBytes(std::span<const std::uint8_t> bytes) {
    platform::Bytes flipped(bytes.size());
    kernels::Flip(bytes.data(), bytes.size(), flipped.data(), 0);
    return flipped;
}

LineList DecodeConfigLines(std::span<const std::uint8_t> stored) {
    std::optional<std::size_t> cut_line;
    return DecodeConfigLines(stored, cut_line);
}

LineList DecodeConfigLines(std::span<const std::uint8_t> stored,
                           std::optional<std::size_t>& cut_line) {
    bool cut = false;
    bool last_line_open = false;
    platform::Utf16Buffer text = PlainText(stored, cut);
    const std::size_t lines = TerminateLines(text, cut, last_line_open);
    cut_line.reset();
    if (cut) {
        // The NUL stands in the last line kept unless a line break came right before it.
        cut_line = lines + (last_line_open ? 0 : 1);
    }
    return LineList(std::move(text));
}

platform::Bytes EncodeConfigLines(const LineList& lines) {
    platform::Bytes bytes;
    bytes.reserve(lines.TextLength() + 2 * lines.size());
    for (std::u16string_view line : lines) {
        platform::AppendUnicodeAsAnsi(line, bytes);
        bytes.push_back(kernels::kCarriageReturn);
        bytes.push_back(kernels::kLineFeed);
    }
    kernels::Flip(bytes.data(), bytes.size(), bytes.data(), 0);
    return bytes;
}

}  // namespace config
