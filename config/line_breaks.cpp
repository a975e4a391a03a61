#include "config/line_breaks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "config/kernels.h"

namespace config {
namespace {

// Rewrites the text in place so that every line is followed by one NUL in place of its line
// break; no line break is shorter than that, so the text never has to grow past one NUL after
// the last line. Walks the line breaks and NULs in order, a mask of them at a time; a break that
// the previous one stepped over (the LF of a CR LF) lies before `line_start` and is passed by.
// Returns the number of lines; `cut` is set when a NUL ended the text early, `last_line_open`
// when the last line kept ended without a line break.
std::size_t TerminateLines(platform::Utf16Buffer& text, bool& cut, bool& last_line_open) {
    cut = false;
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
        text.push_back(u'\0');  // end_line overwrites it
        end_line(size);
        last_line_open = true;
    }
    text.resize(written);
    return lines;
}

}  // namespace

LineList SplitLines(platform::Utf16Buffer text, std::optional<std::size_t>& cut_line) {
    bool cut = false;
    bool last_line_open = false;
    const std::size_t lines = TerminateLines(text, cut, last_line_open);
    cut_line.reset();
    if (cut) {
        // The NUL stands in the last line kept unless a line break came right before it.
        cut_line = lines + (last_line_open ? 0 : 1);
    }
    return LineList(std::move(text), lines);
}

LineList SplitWrittenText(platform::Utf16Buffer text) {
    if (std::find(text.begin(), text.end(), u'\0') == text.end()) {
        std::optional<std::size_t> cut_line;
        return SplitLines(std::move(text), cut_line);
    }
    // Where a NUL would end its line in place, each line is kept whole, one at a time.
    const std::u16string_view view(text.data(), text.size());
    LineList lines;
    std::size_t at = 0;
    while (at < view.size()) {
        const std::size_t end = std::min(view.find_first_of(u"\r\n", at), view.size());
        lines.push_back(view.substr(at, end - at));
        at = end;
        if (at < view.size() && view[at] == u'\r') {
            ++at;
        }
        if (at < view.size() && view[at] == u'\n') {
            ++at;
        }
    }
    return lines;
}

}  // namespace config
