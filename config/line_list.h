#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/bytes.h"

namespace config {

// An ordered list of lines of UTF-16 text, without their line breaks. The lines are views into
// one block of text in which each line is followed by a NUL, so that a file of millions of short
// lines costs no more than its text: no line's place is recorded, so lines are read in order, and
// every pass over a list is one walk through its text. A line that itself holds a NUL, which
// decoding never yields, is kept aside.
class LineList {
public:
    // Reads lines in order, each in time proportional to its length.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::u16string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::u16string_view;

        const_iterator() = default;
        const_iterator(const LineList* list, std::size_t index, std::size_t offset);
        std::u16string_view operator*() const { return list_->LineAt(index_, offset_, end_); }
        const_iterator& operator++();
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        difference_type operator-(const const_iterator& other) const {
            return static_cast<difference_type>(index_) -
                   static_cast<difference_type>(other.index_);
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

    private:
        const LineList* list_ = nullptr;
        std::size_t index_ = 0;
        std::size_t offset_ = 0;  // where the line starts in the text
        std::size_t end_ = 0;     // where its NUL stands
    };

    LineList() = default;
    LineList(std::initializer_list<std::u16string_view> lines);

    // Adopts, without copying it, a text of `lines` lines in which every line, the last one
    // included, is followed by one NUL and no line holds a NUL.
    LineList(platform::Utf16Buffer terminated_text, std::size_t lines)
        : text_(std::move(terminated_text)), size_(lines) {}

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const_iterator begin() const { return {this, 0, 0}; }
    const_iterator end() const { return {this, size_, text_.size()}; }

    // Code units of all lines together, line breaks not counted.
    std::size_t TextLength() const;

    void push_back(std::u16string_view line);
    void clear();

    friend bool operator==(const LineList& left, const LineList& right);

private:
    std::size_t NextTerminator(std::size_t offset) const;
    std::u16string_view LineAt(std::size_t index, std::size_t offset, std::size_t end) const;

    platform::Utf16Buffer text_;
    std::size_t size_ = 0;
    // Lines that hold a NUL, by index, in order; the text has an empty line in their place.
    std::vector<std::pair<std::size_t, std::u16string>> lines_with_nul_;
};

}  // namespace config
