#include "config/codec.h"

#include <utility>

#include "config/kernels.h"
#include "platform/ansi_code_page.h"

namespace config {
namespace {

// In one piece: a multi-byte code page must never see a character cut in two.
std::u16string PlainText(std::span<const std::uint8_t> stored) {
    const platform::Bytes plain = FlipConfigBytes(stored);
    std::u16string text;
    platform::AppendAnsiAsUnicode(plain, text);
    return text;
}

std::vector<LineList::Span> SplitLines(const std::u16string& text) {
    std::vector<LineList::Span> lines;
    std::size_t position = 0;
    while (position < text.size() && text[position] != u'\0') {
        const std::size_t length =
            kernels::FindLineEnd(text.data() + position, text.size() - position);
        lines.push_back({position, length});
        position += length;
        if (position < text.size() && text[position] == u'\r') {
            ++position;
        }
        if (position < text.size() && text[position] == u'\n') {
            ++position;
        }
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
    std::u16string text = PlainText(stored);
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
