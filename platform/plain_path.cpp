/*
 * Finds the first character in a path that is not plain by decoding it one UTF-8 sequence at a
 * time and testing each code point against control, separator and format ranges. A byte that
 * starts no well-formed sequence ends the walk, and that raw byte is reported with not_utf8 set.
 */
#include "platform/plain_path.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/utf8_sequence.h"

namespace platform {
namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Unicode's general category Cf (format characters), as of Unicode 15.1.
constexpr std::array<Range, 21> kFormatCharacters = {{
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};

bool IsUnplain(char32_t c) {
    // Covers the C0 controls, DEL and the C1 controls 0x80 through 0x9F.
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool separator = c == 0x2028 || c == 0x2029;
    const bool format =
        std::any_of(kFormatCharacters.begin(), kFormatCharacters.end(),
                    [c](const Range& range) { return c >= range.first && c <= range.last; });
    return control || separator || format;
}

}  // namespace

std::optional<UnplainCharacter> FirstUnplainCharacter(std::string_view path) {
    for (std::size_t at = 0; at < path.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8At(path, at, c);
        // A zero length means no well-formed sequence starts here, and advancing by zero would
        // never end the loop.
        if (length == 0) {
            // Going through uint8_t keeps a byte such as 0xC3 as 0xC3 instead of sign-extending it
            // where char is signed.
            return UnplainCharacter{static_cast<std::uint8_t>(path[at]), true};
        }
        if (IsUnplain(c)) {
            return UnplainCharacter{c, false};
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace platform
