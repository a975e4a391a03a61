/*
 * Builds the text in one pass over the pattern, copying each character until a '%' starts a
 * placeholder. A numbered "%N$s" leaves the running count of plain "%s" where it was, any '%' that
 * starts no placeholder (a "%d", a lone trailing '%') is copied as it stands, and a placeholder
 * whose argument the list lacks adds nothing.
 */
#include <cstddef>
#include <vector>

#include "translations/catalogue.h"

namespace translations {

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    const std::vector<std::string_view> values(arguments);
    std::string text;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            text += pattern[i];
            continue;
        }
        if (pattern[i + 1] == '%') {
            text += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::size_t position = 0;
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
            position = position * 10 + static_cast<std::size_t>(pattern[j] - '0');
            ++j;
        }
        std::size_t index = next;
        // "%2$s of %1$s" with {"3", "7"} gives "7 of 3"; "%0$s" wraps its index past any size and
        // so adds nothing.
        if (j > i + 1 && pattern.substr(j).starts_with("$s")) {
            index = position - 1;
            j += 2;
        } else if (j == i + 1 && pattern[j] == 's') {
            ++next;
            ++j;
        } else {
            text += pattern[i];
            continue;
        }
        if (index < values.size()) {
            text += values[index];
        }
        i = j - 1;
    }
    return text;
}

}  // namespace translations
