#include "platform/utf8.h"

#include <algorithm>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the sequence `lead` starts, its bits of the code point and the smallest code
// point it may carry, so that overlong forms are refused; zero length for a byte that starts none.
struct SequenceStart {
    std::size_t length;
    char32_t value;
    char32_t smallest;
};

SequenceStart Start(unsigned char lead) {
    if (lead < 0x80) {
        return {1, lead, 0};
    }
    if ((lead & 0xE0) == 0xC0) {
        return {2, lead & 0x1Fu, 0x80};
    }
    if ((lead & 0xF0) == 0xE0) {
        return {3, lead & 0x0Fu, 0x800};
    }
    if ((lead & 0xF8) == 0xF0) {
        return {4, lead & 0x07u, 0x10000};
    }
    return {0, 0, 0};
}

char32_t CodePointAt(std::string_view text, std::size_t at, std::size_t length) {
    char32_t value = Start(static_cast<unsigned char>(text[at])).value;
    for (std::size_t i = 1; i < length; ++i) {
        value = (value << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
    }
    return value;
}

// The length of the well-formed sequence at `at`, or zero when none starts there.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const SequenceStart sequence = Start(static_cast<unsigned char>(text[at]));
    if (sequence.length == 0 || at + sequence.length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < sequence.length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) {
            return 0;
        }
    }
    const char32_t value = CodePointAt(text, at, sequence.length);
    const bool good =
        value >= sequence.smallest && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
    return good ? sequence.length : 0;
}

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

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::optional<Utf16Buffer> Utf16FromUtf8(std::string_view text, std::size_t& bad_offset) {
    Utf16Buffer result;
    result.reserve(text.size() + 1);
    for (std::size_t at = 0; at < text.size();) {
        // Most text is ASCII: one byte, one unit.
        if (const auto byte = static_cast<unsigned char>(text[at]); byte < 0x80) {
            result.push_back(byte);
            ++at;
            continue;
        }
        const std::size_t length = SequenceLength(text, at);
        if (length == 0) {
            bad_offset = at;
            return std::nullopt;
        }
        AppendUtf16(CodePointAt(text, at, length), result);
        at += length;
    }
    return result;
}

std::u16string Utf16FromUtf8WithStandIns(std::string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(text, at);
        AppendUtf16(length == 0 ? kReplacement : CodePointAt(text, at, length), result);
        at += std::max<std::size_t>(length, 1);
    }
    return result;
}

void AppendUtf8(std::u16string_view text, std::string& utf8) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            AppendCodePoint(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                (static_cast<char32_t>(text[i + 1]) - 0xDC00),
                            utf8);
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendCodePoint(kReplacement, utf8);
        } else {
            AppendCodePoint(unit, utf8);
        }
    }
}

}  // namespace platform
