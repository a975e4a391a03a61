#include "config/line_list.h"

#include <algorithm>
#include <utility>

namespace config {

LineList::LineList(std::initializer_list<std::u16string_view> lines) {
    for (std::u16string_view line : lines) {
        push_back(line);
    }
}

LineList::LineList(platform::Utf16Buffer text, std::vector<Span> lines)
    : text_(std::move(text)), lines_(std::move(lines)) {}

std::size_t LineList::TextLength() const {
    std::size_t length = 0;
    for (const Span& line : lines_) {
        length += line.length;
    }
    return length;
}

void LineList::push_back(std::u16string_view line) {
    lines_.push_back({text_.size(), line.size()});
    text_.insert(text_.end(), line.begin(), line.end());
}

void LineList::clear() {
    text_.clear();
    lines_.clear();
}

bool operator==(const LineList& left, const LineList& right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end());
}

}  // namespace config
