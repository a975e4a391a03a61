/*
 * Converts between the line list and the bytes syscfg reads and writes, in either UTF-8 or the
 * file's code page. TextFromLines encodes each line and follows it with the platform's line break.
 * LinesFromText first refuses NUL, then decodes the text and splits it with
 * config::SplitWrittenText. When the text is refused, the problem records a line number that
 * LineOf counts.
 */
#include "cli/text_form.h"

#include <cstdint>
#include <span>
#include <utility>

#include "cli/console.h"
#include "config/line_breaks.h"
#include "platform/code_page.h"
#include "platform/utf8.h"

namespace cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The line, counted from 1, of the byte at `offset`, with the line breaks of SplitWrittenText.
std::size_t LineOf(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t at = 0; at < offset; ++at) {
        if (text[at] == '\n' || (text[at] == '\r' && (at + 1 >= offset || text[at + 1] != '\n'))) {
            ++line;
        }
    }
    return line;
}

}  // namespace

std::string TextFromLines(const config::LineList& lines, TextForm form,
                          platform::CodePage code_page) {
    std::string text;
    // This is an estimate: UTF-8 can need more bytes than the units hold, and then the string
    // grows.
    text.reserve(lines.TextLength() + lines.size() * LineBreak().size());
    platform::Bytes bytes;
    for (const std::u16string_view line : lines) {
        if (form == TextForm::Utf8) {
            platform::AppendUtf8(line, text);
        } else {
            // One buffer is reused for every line instead of being allocated anew for each one.
            bytes.clear();
            platform::AppendUnicodeAsCodePage(code_page, line, bytes);
            text.append(bytes.begin(), bytes.end());
        }
        text += LineBreak();
    }
    return text;
}

std::optional<config::LineList> LinesFromText(std::string_view text, TextForm form,
                                              platform::CodePage code_page, TextProblem& problem) {
    // NUL is looked for in the raw bytes in both forms, before any decoding.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        problem = {TextProblem::Kind::HoldsNul, LineOf(text, nul)};
        return std::nullopt;
    }
    // The code page conversion has no failure path here; only the UTF-8 form can be refused as
    // NotUtf8.
    if (form == TextForm::CodePage) {
        platform::Utf16Buffer units;
        platform::AppendCodePageAsUnicode(
            code_page, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
            units);
        return config::SplitWrittenText(std::move(units));
    }
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::size_t bad_offset = 0;
    std::optional<platform::Utf16Buffer> units = platform::Utf16FromUtf8(text, bad_offset);
    if (!units) {
        // The offset is into the text after the byte-order mark was removed, and LineOf counts
        // within that same text, so the line number stays correct.
        problem = {TextProblem::Kind::NotUtf8, LineOf(text, bad_offset)};
        return std::nullopt;
    }
    return config::SplitWrittenText(std::move(*units));
}

}  // namespace cli
