/*
 * Decodes UTF-8 strictly into UTF-16 and encodes UTF-16 to UTF-8 leniently. The decoder classifies
 * each lead byte with Start, gathers six bits from each continuation byte, checks the result's
 * range, and emits one unit or a surrogate pair through AppendUtf16. The encoder joins surrogate
 * pairs back into code points and replaces any unpaired surrogate with U+FFFD, so it never fails.
 */
#include "cli/utf8.h"

namespace cli {
namespace {

// U+FFFD, the replacement character.
constexpr char32_t kReplacement = 0xFFFD;

// Continuation bytes have the bit pattern 10xxxxxx.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the sequence `lead` starts and the smallest code point it may carry, so that
// overlong forms are refused; zero length for a byte that starts none.
struct SequenceStart {
    // This is 1 to 4, or 0 when the byte cannot start a sequence.
    std::size_t length;
    // The payload bits of the lead byte, to which each continuation byte adds six more.
    char32_t value;
    // A value below this was encoded with more bytes than needed.
    char32_t smallest;
};

// For example, 0xE2 gives length 3, value 0x02 and smallest 0x800; the overlong pair C0 80 gives
// value 0, which is below 0x80 and so refused.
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
    // Continuation bytes and bytes 0xF8 to 0xFF start no sequence.
    return {0, 0, 0};
}

void AppendUtf16(char32_t code_point, std::u16string& text) {
    if (code_point < 0x10000) {
        text += static_cast<char16_t>(code_point);
        return;
    }
    // For example, U+1F600 minus 0x10000 is 0xF600, which gives the high unit 0xD83D and the low
    // unit 0xDE00.
    code_point -= 0x10000;
    text += static_cast<char16_t>(0xD800 + (code_point >> 10));
    text += static_cast<char16_t>(0xDC00 + (code_point & 0x3FF));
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

std::optional<std::u16string> Utf16FromUtf8(std::string_view text, std::size_t& bad_offset) {
    std::u16string result;
    // The units never outnumber the bytes, since 1 to 3 bytes give one unit and 4 bytes give two.
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        SequenceStart sequence = Start(static_cast<unsigned char>(text[at]));
        // A sequence cut off by the end of the text is bad; `bad_offset` names its lead byte, not
        // the byte that failed.
        bool good = sequence.length != 0 && at + sequence.length <= text.size();
        for (std::size_t i = 1; good && i < sequence.length; ++i) {
            const auto byte = static_cast<unsigned char>(text[at + i]);
            good = IsContinuation(byte);
            sequence.value = (sequence.value << 6) | (byte & 0x3Fu);
        }
        // This refuses overlong forms, values above U+10FFFF (which leads F4 to F7 can carry), and
        // encoded surrogates such as ED A0 80.
        good = good && sequence.value >= sequence.smallest && sequence.value <= 0x10FFFF &&
               !(sequence.value >= 0xD800 && sequence.value <= 0xDFFF);
        if (!good) {
            bad_offset = at;
            return std::nullopt;
        }
        AppendUtf16(sequence.value, result);
        at += sequence.length;
    }
    return result;
}

void AppendUtf8(std::u16string_view text, std::string& utf8) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // Only a high surrogate followed directly by a low one forms a pair; a reversed pair
        // becomes two U+FFFD.
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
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

}  // namespace cli
