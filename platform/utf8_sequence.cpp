#include "platform/utf8_sequence.h"

namespace platform {
namespace {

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

}  // namespace

std::size_t DecodeUtf8At(std::string_view text, std::size_t at, char32_t& code_point) {
    const SequenceStart sequence = Start(static_cast<unsigned char>(text[at]));
    if (sequence.length == 0 || at + sequence.length > text.size()) {
        return 0;
    }
    char32_t value = sequence.value;
    for (std::size_t i = 1; i < sequence.length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if ((byte & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (byte & 0x3Fu);
    }
    if (value < sequence.smallest || value > 0x10FFFF || IsSurrogate(value)) {
        return 0;
    }
    code_point = value;
    return sequence.length;
}

}  // namespace platform
