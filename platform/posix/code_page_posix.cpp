#include <algorithm>
#include <iterator>

#include "platform/code_page.h"
#include "platform/posix/windows_1252.h"

// Linux has no code-page conversion of its own that we rely on: each code page we convert has a
// converter here, found by its number. Windows-1252's are vectorised kernels; another code page
// comes with its table and a row below.
namespace platform {
namespace {

struct Converter {
    unsigned number;
    // `units` has room for one unit per byte.
    void (*decode)(const std::uint8_t* bytes, std::size_t count, char16_t* units);
    // `bytes` has room for one byte per unit; returns how many were written.
    std::size_t (*encode)(const char16_t* units, std::size_t count, std::uint8_t* bytes);
};

constexpr Converter kConverters[] = {
    {CodePage::Windows1252().Number(), windows_1252::Decode, windows_1252::Encode},
};

// Every code page the platform hands out has its row.
const Converter& ConverterOf(CodePage code_page) {
    return *std::find_if(std::begin(kConverters), std::end(kConverters),
                         [&](const Converter& c) { return c.number == code_page.Number(); });
}

}  // namespace

CodePage AnsiCodePage() { return CodePage::Windows1252(); }

// One byte, one character, in every code page converted here so far.
std::size_t WholeCharactersLength(CodePage, std::span<const std::uint8_t> bytes) {
    return bytes.size();
}

void AppendCodePageAsUnicode(CodePage code_page, std::span<const std::uint8_t> bytes,
                             Utf16Buffer& text) {
    const std::size_t start = text.size();
    text.resize(start + bytes.size());
    ConverterOf(code_page).decode(bytes.data(), bytes.size(), text.data() + start);
}

void AppendUnicodeAsCodePage(CodePage code_page, std::u16string_view text, Bytes& bytes) {
    const std::size_t start = bytes.size();
    bytes.resize(start + text.size());
    const std::size_t written =
        ConverterOf(code_page).encode(text.data(), text.size(), bytes.data() + start);
    bytes.resize(start + written);
}

}  // namespace platform
