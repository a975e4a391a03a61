#pragma once

#include <cstddef>
#include <string_view>

#include "config/line_list.h"

namespace test_support {

// Decoded lines hold no line break, yet a line from the fourth on that came from a file's plain
// part may hold the characters stored as 0xF2 and 0xF5; re-encoding turns those into line breaks.
// Everything else survives decoding, encoding and decoding again.
inline bool HoldsF2OrF5FromTheFourthLine(const config::LineList& lines) {
    std::size_t index = 0;
    for (const std::u16string_view line : lines) {
        if (index++ >= 3 && line.find_first_of(u"\u00F2\u00F5") != std::u16string_view::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace test_support
