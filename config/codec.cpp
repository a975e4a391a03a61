#include "config/codec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "config/kernels.h"
#include "platform/ansi_code_page.h"

namespace config {
namespace {

// The stored bytes are flipped a piece at a time into a buffer small enough to stay in the cache
// while the code page conversion reads it back.
constexpr std::size_t kPieceSize = 64 * 1024;

// Where a piece may end: right after a line break, which no code page uses inside a multi-byte
// character, so that each character reaches the conversion whole. A stored CR or LF byte is the
// same byte in the plain text.
std::size_t PieceEnd(std::span<const std::uint8_t> stored, std::size_t start) {
    const std::size_t limit = std::min(stored.size(), start + kPieceSize);
    if (limit == stored.size()) {
        return limit;
    }
    for (std::size_t end = limit; end > start; --end) {
        const std::uint8_t byte = stored[end - 1];
        if (byte == kernels::kLineFeed || byte == kernels::kCarriageReturn) {
            return end;
        }
    }
    // A line longer than a piece: it goes whole, however long.
    for (std::size_t end = limit; end < stored.size(); ++end) {
        const std::uint8_t byte = stored[end];
        if (byte == kernels::kLineFeed || byte == kernels::kCarriageReturn) {
            return end + 1;
        }
    }
    return stored.size();
}

platform::Utf16Buffer PlainText(std::span<const std::uint8_t> stored) {
    platform::Utf16Buffer text;
    text.reserve(stored.size());
    platform::Bytes plain;
    std::size_t carriage_returns = 0;
    for (std::size_t start = 0; start < stored.size();) {
        const std::size_t end = PieceEnd(stored, start);
        plain.resize(end - start);
        carriage_returns =
            kernels::Flip(stored.data() + start, plain.size(), plain.data(), carriage_returns);
        platform::AppendAnsiAsUnicode(plain, text);
        start = end;
    }
    return text;
}

// Walks the line breaks and NULs in order, a mask of them at a time. A break that the previous
// one stepped over (the LF of a CR LF) lies before `line_start` and is passed by.
std::vector<LineList::Span> SplitLines(const platform::Utf16Buffer& text) {
    std::vector<LineList::Span> lines;
    // Room for a line every eight characters, far more than config files have, so the list never
    // regrows; pages that no line reaches are never touched.
    lines.reserve(text.size() / 8 + 1);
    std::size_t line_start = 0;
    for (std::size_t block = 0; block < text.size(); block += kernels::kMaskWidth) {
        for (std::uint64_t mask = kernels::LineBreakMask(text.data() + block, text.size() - block);
             mask != 0; mask &= mask - 1) {
            const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(mask));
            if (at < line_start) {
                continue;
            }
            if (text[at] == u'\0') {
                if (at > line_start) {
                    lines.push_back({line_start, at - line_start});
                }
                return lines;
            }
            lines.push_back({line_start, at - line_start});
            line_start = at + 1;
            if (text[at] == u'\r' && line_start < text.size() && text[line_start] == u'\n') {
                ++line_start;
            }
        }
    }
    if (line_start < text.size()) {
        lines.push_back({line_start, text.size() - line_start});
    }
    return lines;
}

}  // namespace

platform::Bytes FlipConfigBytes(std::span<const std::uint8_t> bytes) {
    platform::Bytes flipped(bytes.size());
    kernels::Flip(bytes.data(), bytes.size(), flipped.data(), 0);
    return flipped;
}

LineList DecodeConfigLines(std::span<const std::uint8_t> stored) {
    platform::Utf16Buffer text = PlainText(stored);
    std::vector<LineList::Span> lines = SplitLines(text);
    return LineList(std::move(text), std::move(lines));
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
