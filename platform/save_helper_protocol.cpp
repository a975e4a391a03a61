/*
 * Turns the expected file into the helper's last argument and back: ExpectedFileArgument joins
 * volume, index and digest with colons, and ParseExpectedFileArgument splits at the first two
 * colons, accepting the parts only as plain decimal numbers within 64 bits and a 64-digit
 * lower-case hexadecimal digest.
 */
#include "platform/save_helper_protocol.h"

namespace platform {
namespace {

constexpr std::size_t kSha256HexDigits = 64;
// Enough for every 64-bit number, and short enough that no text of digits overflows unnoticed.
constexpr std::size_t kMaxDecimalDigits = 20;

// Only 1 to 20 digits reach the loop, and the division test catches a value past 64 bits: for
// 18446744073709551616, value reaches 1844674407370955161, next wraps to 0, and 0 / 10 differs
// from value.
std::optional<std::uint64_t> ParseDecimal(std::string_view text) {
    if (text.empty() || text.size() > kMaxDecimalDigits ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char digit : text) {
        const std::uint64_t next = value * 10 + static_cast<std::uint64_t>(digit - '0');
        if (next / 10 != value) {
            return std::nullopt;
        }
        value = next;
    }
    return value;
}

}  // namespace

// A digest of anything but 64 lower-case hexadecimal digits gives text that
// ParseExpectedFileArgument refuses.
std::string ExpectedFileArgument(const ReplacedFile& expected) {
    return std::to_string(expected.file.volume) + ":" + std::to_string(expected.file.index) + ":" +
           expected.sha256;
}

std::optional<ReplacedFile> ParseExpectedFileArgument(std::string_view argument) {
    const std::size_t first = argument.find(':');
    const std::size_t second =
        first == std::string_view::npos ? first : argument.find(':', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> volume = ParseDecimal(argument.substr(0, first));
    const std::optional<std::uint64_t> index =
        ParseDecimal(argument.substr(first + 1, second - first - 1));
    // Any further colon stays in this part and fails the hexadecimal test, as do upper-case
    // digits.
    const std::string_view sha256 = argument.substr(second + 1);
    if (!volume || !index || sha256.size() != kSha256HexDigits ||
        sha256.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
        return std::nullopt;
    }
    return ReplacedFile{{*volume, *index}, std::string(sha256)};
}

}  // namespace platform
