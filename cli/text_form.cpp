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

}  // namespace

std::string TextFromLines(const config::LineList& lines, TextForm form) {
    std::string text;
    text.reserve(lines.TextLength() + lines.size() * LineBreak().size());
    platform::Bytes bytes;
    for (const std::u16string_view line : lines) {
        if (form == TextForm::Utf8) {
            platform::AppendUtf8(line, text);
        } else {
            bytes.clear();
            platform::AppendUnicodeAsCodePage(platform::AnsiCodePage(), line, bytes);
            text.append(bytes.begin(), bytes.end());
        }
        text += LineBreak();
    }
    return text;
}

std::optional<config::LineList> LinesFromText(std::string_view text, TextForm form,
                                              std::string& problem) {
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        problem = "holds a NUL character (byte " + std::to_string(nul + 1) + ")";
        return std::nullopt;
    }
    if (form == TextForm::CodePage) {
        platform::Utf16Buffer units;
        platform::AppendCodePageAsUnicode(
            platform::AnsiCodePage(),
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), units);
        return config::SplitWrittenText(std::move(units));
    }
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::size_t bad_offset = 0;
    std::optional<platform::Utf16Buffer> units = platform::Utf16FromUtf8(text, bad_offset);
    if (!units) {
        problem = "is not valid UTF-8 (byte " + std::to_string(bad_offset + 1) + ")";
        return std::nullopt;
    }
    return config::SplitWrittenText(std::move(*units));
}

}  // namespace cli
