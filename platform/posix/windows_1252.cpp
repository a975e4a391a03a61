#include "platform/posix/windows_1252.h"

#include <array>
#include <cstring>

#include "platform/lanes.h"
#include "platform/posix/code_pages/windows_conversion.h"
#include "platform/utf8_sequence.h"

namespace platform::windows_1252 {
namespace {

// Bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::uint8_t kStandIn = '?';

namespace lanes = platform::lanes;
using lanes::ByteLanes;
using lanes::UnitLanes;

char16_t DecodeByte(std::uint8_t byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80u] : char16_t{byte};
}

std::uint8_t EncodeUnit(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return static_cast<std::uint8_t>(unit);
    }
    // The rest as Windows encodes it, best fit included, from the code page's table.
    static const code_pages::CodePageTable& table = *code_pages::FindCodePageTable(1252);
    return static_cast<std::uint8_t>(code_pages::EncodedUnit(table, unit));
}

// Encodes the character at units[i]; returns how many code units it took.
inline std::size_t EncodeCharacter(const char16_t* units, std::size_t i, std::size_t count,
                                   std::uint8_t* byte) {
    if (units[i] < 0x80) {
        *byte = static_cast<std::uint8_t>(units[i]);
        return 1;
    }
    if (IsHighSurrogate(units[i]) && i + 1 < count && IsLowSurrogate(units[i + 1])) {
        *byte = kStandIn;
        return 2;
    }
    *byte = EncodeUnit(units[i]);
    return 1;
}

}  // namespace

void DecodeReference(const std::uint8_t* bytes, std::size_t count, char16_t* units) {
    for (std::size_t i = 0; i < count; ++i) {
        units[i] = DecodeByte(bytes[i]);
    }
}

void Decode(const std::uint8_t* bytes, std::size_t count, char16_t* units) {
    std::size_t i = 0;
    for (; i + lanes::kBytes <= count; i += lanes::kBytes) {
        const ByteLanes in = lanes::Load<ByteLanes>(bytes + i);
        // Only 0x80 to 0x9F differ from Latin-1, where a byte is its own code unit.
        if (lanes::Any(static_cast<ByteLanes>(static_cast<ByteLanes>(in - 0x80) < 0x20))) {
            DecodeReference(bytes + i, lanes::kBytes, units + i);
            continue;
        }
        const auto [low, high] = lanes::Widen(in);
        lanes::Store(units + i, low);
        lanes::Store(units + i + lanes::kUnits, high);
    }
    DecodeReference(bytes + i, count - i, units + i);
}

std::size_t EncodeReference(const char16_t* units, std::size_t count, std::uint8_t* bytes) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < count;) {
        i += EncodeCharacter(units, i, count, bytes + written++);
    }
    return written;
}

std::size_t Encode(const char16_t* units, std::size_t count, std::uint8_t* bytes) {
    const auto outside = [](UnitLanes in) {
        return static_cast<UnitLanes>((in >= 0x100) | (static_cast<UnitLanes>(in - 0x80) < 0x20));
    };
    std::size_t written = 0;
    std::size_t i = 0;
    // Config lines are short: eight units at a time catches most of a line that sixteen would miss.
    while (i + lanes::kUnits <= count) {
        const UnitLanes in = lanes::Load<UnitLanes>(units + i);
        if (!lanes::Any(outside(in))) {
            const ByteLanes narrowed = lanes::Narrow(in, in);
            std::memcpy(bytes + written, &narrowed, lanes::kUnits);
            written += lanes::kUnits;
            i += lanes::kUnits;
            continue;
        }
        // A surrogate pair may straddle the lanes' end, so the reference takes whole characters.
        for (const std::size_t end = i + lanes::kUnits; i < end;) {
            i += EncodeCharacter(units, i, count, bytes + written++);
        }
    }
    while (i < count) {
        i += EncodeCharacter(units, i, count, bytes + written++);
    }
    return written;
}

}  // namespace platform::windows_1252
