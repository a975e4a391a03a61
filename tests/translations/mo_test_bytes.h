/*
 * Builds, in memory, the bytes of a compiled gettext catalogue in little- or big-endian order.
 * MoBytes sorts the messages, then writes the 28-byte header. After it come a table of original
 * lengths and offsets and a table of translation lengths and offsets. Last are all the strings,
 * each followed by a NUL. Header gives the text for the empty original's translation, carrying a
 * Plural-Forms line.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The bytes of a compiled gettext catalogue, written here so that a test says exactly what the
// file holds, in either byte order.
namespace translations_test {

struct MoMessage {
    std::string original;     // "English", "context\x04English" or "one\0other"
    std::string translation;  // its forms separated by '\0'
};

enum class ByteOrder { kLittle, kBig };

// 0x01020304 is written 04 03 02 01 for kLittle and 01 02 03 04 for kBig.
inline void PutWord(std::string& bytes, std::uint32_t word, ByteOrder order) {
    for (int i = 0; i < 4; ++i) {
        const int shift = order == ByteOrder::kLittle ? 8 * i : 8 * (3 - i);
        bytes += static_cast<char>((word >> shift) & 0xff);
    }
}

inline std::string MoBytes(std::vector<MoMessage> messages, ByteOrder order = ByteOrder::kLittle) {
    // gettext's format keeps originals sorted. Only the part before the first NUL is compared, so
    // a plural entry sorts by its singular.
    std::sort(messages.begin(), messages.end(), [](const MoMessage& a, const MoMessage& b) {
        return a.original.substr(0, a.original.find('\0')) <
               b.original.substr(0, b.original.find('\0'));
    });
    const auto count = static_cast<std::uint32_t>(messages.size());
    const std::uint32_t originals = 28;
    // Each table entry is a length and an offset, 8 bytes. With three messages, originals fill
    // bytes 28 to 51, translations 52 to 75, and strings begin at 76.
    const std::uint32_t translations = originals + 8 * count;
    std::uint32_t strings = translations + 8 * count;
    std::string bytes;
    PutWord(bytes, 0x950412de, order);
    PutWord(bytes, 0, order);
    PutWord(bytes, count, order);
    PutWord(bytes, originals, order);
    PutWord(bytes, translations, order);
    PutWord(bytes, 0, order);  // no hash table
    PutWord(bytes, strings, order);
    std::string text;
    // Originals are written first and translations after, so the offsets of both tables point into
    // one text block in that order.
    for (const bool translated : {false, true}) {
        for (const MoMessage& message : messages) {
            const std::string& string = translated ? message.translation : message.original;
            // The stored length leaves out the trailing NUL, which is still written and counted in
            // the next string's offset.
            PutWord(bytes, static_cast<std::uint32_t>(string.size()), order);
            PutWord(bytes, strings + static_cast<std::uint32_t>(text.size()), order);
            text += string;
            text += '\0';
        }
    }
    return bytes + text;
}

inline std::string Header(const std::string& plural_forms) {
    return "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: " + plural_forms + "\n";
}

}  // namespace translations_test
