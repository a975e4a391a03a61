#include "platform/plain_path.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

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
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool separator = c == 0x2028 || c == 0x2029;
    const bool format =
        std::any_of(kFormatCharacters.begin(), kFormatCharacters.end(),
                    [c](const Range& range) { return c >= range.first && c <= range.last; });
    return control || separator || format;
}

// The code point that starts at `at` and its length in bytes; 0 for a byte that starts no
// well-formed sequence (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t Decode(std::string_view text, std::size_t at, char32_t& c) {
    const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return 0;
    }
    return length;
}

}  // namespace

std::optional<std::string> FirstUnplainCharacter(std::string_view path) {
    char text[48];
    for (std::size_t at = 0; at < path.size();) {
        char32_t c = 0;
        const std::size_t length = Decode(path, at, c);
        if (length == 0) {
            std::snprintf(text, sizeof text, "the byte 0x%02X, which is not UTF-8",
                          static_cast<unsigned>(static_cast<std::uint8_t>(path[at])));
            return std::string(text);
        }
        if (IsUnplain(c)) {
            std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
            return std::string(text);
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace platform
