/*
 * Keeps every line in one buffer, each followed by a NUL terminator. An iterator finds each line's
 * end by searching for the next NUL. Lines that themselves hold a NUL are stored aside by index,
 * with an empty line in the buffer in their place.
 */
#include "config/line_list.h"

#include <algorithm>
#include <utility>

#include "config/kernels.h"

namespace config {
namespace {

constexpr char16_t kTerminator = u'\0';

}  // namespace

LineList::const_iterator::const_iterator(const LineList* list, std::size_t index,
                                         std::size_t offset)
    : list_(list), index_(index), offset_(offset) {
    // The end iterator takes its offset as its end, so no search runs past the buffer.
    end_ = index_ < list_->size_ ? list_->NextTerminator(offset_) : offset_;
}

LineList::const_iterator& LineList::const_iterator::operator++() {
    ++index_;
    // Steps over the NUL that ends the previous line; incrementing the end iterator is not
    // allowed.
    offset_ = end_ + 1;
    end_ = index_ < list_->size_ ? list_->NextTerminator(offset_) : offset_;
    return *this;
}

LineList::LineList(std::initializer_list<std::u16string_view> lines) {
    for (std::u16string_view line : lines) {
        push_back(line);
    }
}

std::size_t LineList::NextTerminator(std::size_t offset) const {
    return offset + kernels::FindNul(text_.data() + offset, text_.size() - offset);
}

std::u16string_view LineList::LineAt(std::size_t index, std::size_t offset, std::size_t end) const {
    if (!lines_with_nul_.empty()) {
        // Indices are pushed in rising order because size_ only grows, which keeps the binary
        // search valid.
        const auto held = std::lower_bound(
            lines_with_nul_.begin(), lines_with_nul_.end(), index,
            [](const auto& line, std::size_t wanted) { return line.first < wanted; });
        if (held != lines_with_nul_.end() && held->first == index) {
            return held->second;
        }
    }
    return {text_.data() + offset, end - offset};
}

std::size_t LineList::TextLength() const {
    // Each line has one NUL in the buffer, so subtracting the line count leaves only the text.
    std::size_t length = text_.size() - size_;
    for (const auto& line : lines_with_nul_) {
        length += line.second.size();
    }
    return length;
}

void LineList::push_back(std::u16string_view line) {
    if (kernels::FindNul(line.data(), line.size()) != line.size()) {
        lines_with_nul_.emplace_back(size_, std::u16string(line));
        // The empty placeholder keeps the buffer free of stray NULs, so the terminator search
        // stays correct.
        line = {};
    }
    text_.insert(text_.end(), line.begin(), line.end());
    text_.push_back(kTerminator);
    ++size_;
}

void LineList::clear() {
    text_.clear();
    size_ = 0;
    lines_with_nul_.clear();
}

bool operator==(const LineList& left, const LineList& right) {
    return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin());
}

}  // namespace config
