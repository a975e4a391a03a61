#include "config/line_list.h"

#include "config/kernels.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace config {
namespace {

constexpr char16_t kTerminator = u'\0';

}  // namespace

LineList::const_iterator::const_iterator(const LineList* list, std::size_t index,
                                         std::size_t offset)
    : list_(list), index_(index), offset_(offset) {
    end_ = index_ < list_->size_ ? list_->NextTerminator(offset_) : offset_;
}

LineList::const_iterator& LineList::const_iterator::operator++() {
    ++index_;
    offset_ = end_ + 1;
    end_ = index_ < list_->size_ ? list_->NextTerminator(offset_) : offset_;
    return *this;
}

LineList::LineList(std::initializer_list<std::u16string_view> lines) {
    for (std::u16string_view line : lines) {
        push_back(line);
    }
}

// Counts the NULs a mask of them at a time: a file of empty lines has as many lines as bytes.
LineList::LineList(platform::Utf16Buffer terminated_text) : text_(std::move(terminated_text)) {
    for (std::size_t block = 0; block < text_.size(); block += kernels::kMaskWidth) {
        for (std::uint64_t mask =
                 kernels::LineBreakMask(text_.data() + block, text_.size() - block);
             mask != 0; mask &= mask - 1) {
            const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(mask));
            if (text_[at] == kTerminator) {
                ++size_;
            }
        }
    }
}

std::size_t LineList::NextTerminator(std::size_t offset) const {
    const char16_t* start = text_.data() + offset;
    return offset +
           static_cast<std::size_t>(
               std::char_traits<char16_t>::find(start, text_.size() - offset, kTerminator) - start);
}

std::u16string_view LineList::LineAt(std::size_t index, std::size_t offset, std::size_t end) const {
    if (!lines_with_nul_.empty()) {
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
    std::size_t length = text_.size() - size_;
    for (const auto& line : lines_with_nul_) {
        length += line.second.size();
    }
    return length;
}

void LineList::push_back(std::u16string_view line) {
    if (line.find(kTerminator) != std::u16string_view::npos) {
        lines_with_nul_.emplace_back(size_, std::u16string(line));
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
