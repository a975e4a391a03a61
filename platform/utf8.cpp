/*
 * Converts between UTF-8 and UTF-16: both decoders read sequences with DecodeUtf8At and write
 * through AppendUtf16, one stopping at a bad byte, the other putting U+FFFD for it; AppendUtf8
 * joins surrogate pairs for AppendCodePoint.
 */
#include "platform/utf8.h"

#include <algorithm>

#include "platform/utf8_sequence.h"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// From 0x10000 a code point becomes a pair: U+1F600 less 0x10000 is 0xF600, giving 0xD83D and
// 0xDE00.
template <typename Text>
void AppendUtf16(char32_t code_point, Text& text) {
    if (code_point < 0x10000) {
        text.push_back(static_cast<char16_t>(code_point));
        return;
    }
    code_point -= 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (code_point >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (code_point & 0x3FF)));
}

// Callers pass at most 0x10FFFF, which the four-byte form holds; U+00E9 becomes 0xC3 0xA9.
void AppendCodePoint(char32_t code_point, std::string& utf8) {
    if (code_point < 0x80) {
        utf8 += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        utf8 += static_cast<char>(0xC0 | (code_point >> 6));
        utf8 += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (code_point >> 12));
        utf8 += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (code_point >> 18));
        utf8 += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

}  // namespace

std::optional<Utf16Buffer> Utf16FromUtf8(std::string_view text, std::size_t& bad_offset) {
    Utf16Buffer result;
    // No sequence yields more units than bytes, four bytes giving two, so the reserve is never
    // outgrown and all-ASCII text still leaves one unit spare.
    result.reserve(text.size() + 1);
    for (std::size_t at = 0; at < text.size();) {
        // Most text is ASCII: one byte, one unit.
        if (const auto byte = static_cast<unsigned char>(text[at]); byte < 0x80) {
            result.push_back(byte);
            ++at;
            continue;
        }
        char32_t code_point = 0;
        const std::size_t length = DecodeUtf8At(text, at, code_point);
        if (length == 0) {
            // Set only here; on success bad_offset keeps the caller's value.
            bad_offset = at;
            return std::nullopt;
        }
        AppendUtf16(code_point, result);
        at += length;
    }
    return result;
}

std::u16string Utf16FromUtf8WithStandIns(std::string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t code_point = kReplacement;
        const std::size_t length = DecodeUtf8At(text, at, code_point);
        AppendUtf16(length == 0 ? kReplacement : code_point, result);
        // A bad byte moves on by one, so each gets its own U+FFFD: a cut-off E2 82 gives two.
        at += std::max<std::size_t>(length, 1);
    }
    return result;
}

void AppendUtf8(std::u16string_view text, std::string& utf8) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200, U+1F600; a high surrogate at the end
        // or before a non-low unit falls through to U+FFFD.
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            AppendCodePoint(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                (static_cast<char32_t>(text[i + 1]) - 0xDC00),
                            utf8);
            ++i;
        } else if (IsSurrogate(unit)) {
            AppendCodePoint(kReplacement, utf8);
        } else {
            AppendCodePoint(unit, utf8);
        }
    }
}

}  // namespace platform
