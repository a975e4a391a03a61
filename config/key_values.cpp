/*
 * Reads and rewrites "key=value" settings in a line list, skipping the header lines at the start.
 * Finding a value returns a view into the list's own text, so it stays valid only while that list
 * is unchanged. Assign builds a new list: settings lines whose key has an assignment are replaced
 * by that key's last assignment, every other line is copied, and keys never seen get lines
 * appended at the end.
 */
#include "config/key_values.h"

#include <algorithm>

namespace config {
namespace {

bool HasKey(std::u16string_view line, std::u16string_view key) {
    // A line that is exactly the key, with no '=', does not match; with an empty key, every line
    // starting with '=' matches.
    return line.size() > key.size() && line.starts_with(key) && line[key.size()] == u'=';
}

std::u16string LineOf(const Assignment& assignment) {
    return assignment.key + u"=" + assignment.value;
}

// The assignment that a line with its key ends up with: the last one for that key.
const Assignment* LastAssignmentTo(std::u16string_view line,
                                   const std::vector<Assignment>& assignments) {
    const auto last = std::find_if(assignments.rbegin(), assignments.rend(),
                                   [line](const Assignment& a) { return HasKey(line, a.key); });
    return last == assignments.rend() ? nullptr : &*last;
}

}  // namespace

std::optional<std::u16string_view> FindValue(const LineList& lines, std::u16string_view key) {
    std::size_t index = 0;
    for (const std::u16string_view line : lines) {
        // The index counts every line, so the first kHeaderLines lines are passed over even when
        // they hold the key.
        if (index++ >= kHeaderLines && HasKey(line, key)) {
            return line.substr(key.size() + 1);
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> HeaderLineWithKey(const LineList& lines, std::u16string_view key) {
    std::size_t number = 0;
    for (const std::u16string_view line : lines) {
        if (++number > kHeaderLines) {
            break;
        }
        if (HasKey(line, key)) {
            return number;
        }
    }
    return std::nullopt;
}

// One walk through the lines, whatever their number: each takes its key's last assignment. Only
// the few lines appended for missing keys are looked at again by later assignments.
LineList Assign(const LineList& lines, const std::vector<Assignment>& assignments) {
    std::vector<bool> found(assignments.size(), false);
    LineList assigned;
    std::size_t index = 0;
    for (const std::u16string_view line : lines) {
        const Assignment* assignment =
            index++ >= kHeaderLines ? LastAssignmentTo(line, assignments) : nullptr;
        if (assignment == nullptr) {
            assigned.push_back(line);
            continue;
        }
        assigned.push_back(LineOf(*assignment));
        // Marks every assignment with the same key, so a repeated key such as a=1 then a=3 is not
        // appended later for its earlier entry.
        for (std::size_t i = 0; i < assignments.size(); ++i) {
            found[i] = found[i] || assignments[i].key == assignment->key;
        }
    }
    std::vector<std::u16string> appended;
    for (std::size_t i = 0; i < assignments.size(); ++i) {
        bool found_appended = false;
        for (std::size_t k = 0; k < appended.size(); ++k) {
            // Appended line k will stand at index lines.size() + k, so it is overwritten only if
            // it falls past the header. With a=1 and then a=3 and no a line, "a=1" is appended and
            // then turned into "a=3".
            if (lines.size() + k >= kHeaderLines && HasKey(appended[k], assignments[i].key)) {
                appended[k] = LineOf(assignments[i]);
                found_appended = true;
            }
        }
        if (!found[i] && !found_appended) {
            appended.push_back(LineOf(assignments[i]));
        }
    }
    for (const std::u16string& line : appended) {
        assigned.push_back(line);
    }
    return assigned;
}

}  // namespace config
