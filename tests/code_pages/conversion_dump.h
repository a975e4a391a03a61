#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One text form for a code page's conversions, written alike by the Windows program that asks
// Windows and by the Linux program that asks our tables, so that the two outputs compare with
// cmp. Each line is one probe and its answer, all in hexadecimal:
//   CP L BYTES            the bytes that lead a double-byte character
//   CP D BYTES UNITS      bytes to UTF-16 ("-" for no units)
//   CP E UNITS BYTES      UTF-16 to bytes
// The probes: every byte alone (so every lead byte at the end of the text), every lead byte with
// every byte after it, a lead byte after a character, every UTF-16 code unit alone (lone
// surrogates included, so every best-fit and every unmappable character of the plane), and
// surrogates that make no pair.
namespace code_page_dump {

using Bytes = std::vector<std::uint8_t>;

inline void AppendHex(std::string& line, unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        line += kDigits[(value >> shift) & 0xF];
    }
}

inline void AppendBytes(std::string& line, const Bytes& bytes) {
    if (bytes.empty()) {
        line += '-';
    }
    for (const std::uint8_t byte : bytes) {
        AppendHex(line, byte, 2);
    }
}

inline void AppendUnits(std::string& line, const std::u16string& units) {
    if (units.empty()) {
        line += '-';
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (i > 0) {
            line += '.';
        }
        AppendHex(line, units[i], 4);
    }
}

// `Side` has bool IsLeadByte(uint8_t), std::u16string Decode(const Bytes&) and
// Bytes Encode(const std::u16string&), all for code page `code_page`.
template <typename Side>
void Write(unsigned code_page, const Side& side, std::FILE* out) {
    const std::string prefix = std::to_string(code_page);
    std::string line;
    const auto emit = [&] {
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out);
    };
    Bytes leads;
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (side.IsLeadByte(static_cast<std::uint8_t>(byte))) {
            leads.push_back(static_cast<std::uint8_t>(byte));
        }
    }
    line = prefix + " L ";
    AppendBytes(line, leads);
    emit();

    const auto decode = [&](const Bytes& bytes) {
        line = prefix + " D ";
        AppendBytes(line, bytes);
        line += ' ';
        AppendUnits(line, side.Decode(bytes));
        emit();
    };
    for (unsigned byte = 0; byte < 256; ++byte) {
        decode({static_cast<std::uint8_t>(byte)});
    }
    for (const std::uint8_t lead : leads) {
        for (unsigned trail = 0; trail < 256; ++trail) {
            decode({lead, static_cast<std::uint8_t>(trail)});
        }
        decode({'A', lead});
        decode({lead, 'A', lead});
    }

    const auto encode = [&](const std::u16string& units) {
        line = prefix + " E ";
        AppendUnits(line, units);
        line += ' ';
        AppendBytes(line, side.Encode(units));
        emit();
    };
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
        encode(std::u16string(1, static_cast<char16_t>(unit)));
    }
    // Surrogates that make no pair. A whole pair is left out: Windows makes one stand-in of it,
    // Wine two, and the Linux side keeps to Windows.
    for (const std::u16string& broken : {
             std::u16string{0xD800, u'A'},
             std::u16string{0xDC00, 0xD800},
             std::u16string{u'A', 0xDFFF},
         }) {
        encode(broken);
    }
}

}  // namespace code_page_dump
