/*
 * Looks up a character's twin in its code page's table by binary search.
 */
#include <algorithm>

#include "platform/code_page.h"

namespace platform {

std::optional<char32_t> TwinOf(CodePage code_page, char32_t character) {
    const std::span<const CodePageTwin> twins = CodePageTwins(code_page);
    // Relies on the twins being sorted by character.
    const auto found = std::ranges::lower_bound(twins, character, {}, &CodePageTwin::character);
    if (found == twins.end() || found->character != character) {
        return std::nullopt;
    }
    return found->twin;
}

}  // namespace platform
