/*
 * Reads and rewrites KEY=VALUE lines, looking only from index kHeaderLines on, so a header line
 * never matches. FindValue takes the first match, and Assign rewrites a copy of `lines`.
 */
#include "cli/key_values.h"

namespace cli {
namespace {

bool HasKey(std::u16string_view line, std::u16string_view key) {
    // "KEY" alone and "KEYX=1" do not match; "KEY=" does, with an empty value.
    return line.size() > key.size() && line.starts_with(key) && line[key.size()] == u'=';
}

std::u16string LineOf(const Assignment& assignment) {
    return assignment.key + u"=" + assignment.value;
}

}  // namespace

std::optional<std::u16string_view> FindValue(const config::LineList& lines,
                                             std::u16string_view key) {
    for (std::size_t index = kHeaderLines; index < lines.size(); ++index) {
        if (HasKey(lines[index], key)) {
            return lines[index].substr(key.size() + 1);
        }
    }
    return std::nullopt;
}

config::LineList Assign(const config::LineList& lines, const std::vector<Assignment>& assignments) {
    std::vector<std::u16string> result(lines.begin(), lines.end());
    // In order: an appended line matches later assignments of its key.
    for (const Assignment& assignment : assignments) {
        bool found = false;
        for (std::size_t index = kHeaderLines; index < result.size(); ++index) {
            if (HasKey(result[index], assignment.key)) {
                result[index] = LineOf(assignment);
                found = true;
            }
        }
        if (!found) {
            result.push_back(LineOf(assignment));
        }
    }
    config::LineList assigned;
    for (const std::u16string& line : result) {
        assigned.push_back(line);
    }
    return assigned;
}

}  // namespace cli
