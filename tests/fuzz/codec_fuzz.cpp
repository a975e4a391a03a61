// Decoding takes any bytes a file may hold; re-encoding what it gave must decode to the same lines,
// but for the one documented change: from the fourth line on, characters stored as 0xF2 and 0xF5
// become line breaks. One round settles that too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "config/codec.h"
#include "support/reencoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const config::LineList decoded =
        config::DecodeConfigLines(std::span(data, size), platform::CodePage::Windows1252());
    const config::LineList again = config::DecodeConfigLines(
        config::EncodeConfigLines(decoded, platform::CodePage::Windows1252()),
        platform::CodePage::Windows1252());
    if (!test_support::HoldsF2OrF5FromTheFourthLine(decoded) && !(again == decoded)) {
        std::abort();
    }
    if (!(config::DecodeConfigLines(
              config::EncodeConfigLines(again, platform::CodePage::Windows1252()),
              platform::CodePage::Windows1252()) == again)) {
        std::abort();
    }
    return 0;
}
