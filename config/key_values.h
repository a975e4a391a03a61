#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/line_list.h"
#include "config/stored_form.h"

// Settings are lines "key=value" after the file's header (kHeaderLines), which holds none. A line
// matches a key when its text before the first '=' is exactly the key; lines without '=' match
// none.
namespace config {

struct Assignment {
    std::u16string key;
    std::u16string value;
};

// The value of the first line with this key.
std::optional<std::u16string_view> FindValue(const LineList& lines, std::u16string_view key);

// The number, counted from 1, of the first header line with this key: a key that settings never
// hold, since the header is no setting.
std::optional<std::size_t> HeaderLineWithKey(const LineList& lines, std::u16string_view key);

// Every line with the assignment's key gets its value, so that no stale copy of a duplicated key
// survives; a key with no line gets one appended, which belongs after a whole header.
// Assignments apply in order.
LineList Assign(const LineList& lines, const std::vector<Assignment>& assignments);

}  // namespace config
