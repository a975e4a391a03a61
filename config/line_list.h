#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

namespace config {

// An ordered list of lines of UTF-16 text, without their line breaks. The lines share one block
// of text, so that a file of millions of lines costs a few allocations, not millions.
class LineList {
public:
    struct Span {
        std::size_t offset;
        std::size_t length;
    };

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::u16string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::u16string_view;

        const_iterator() = default;
        const_iterator(const LineList* list, std::size_t index) : list_(list), index_(index) {}
        std::u16string_view operator*() const { return (*list_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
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
    };

    LineList() = default;
    LineList(std::initializer_list<std::u16string_view> lines);

    // Adopts a whole text and the places of its lines in it, without copying.
    LineList(platform::Utf16Buffer text, std::vector<Span> lines);

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    std::u16string_view operator[](std::size_t index) const {
        const Span& line = lines_[index];
        return {text_.data() + line.offset, line.length};
    }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, lines_.size()}; }

    // Code units of all lines together, line breaks not counted.
    std::size_t TextLength() const;

    void push_back(std::u16string_view line);
    void clear();

    friend bool operator==(const LineList& left, const LineList& right);

private:
    platform::Utf16Buffer text_;
    std::vector<Span> lines_;
};

}  // namespace config
