#include "config/storable.h"

#include <algorithm>
#include <string_view>

#include "config/codec.h"
#include "config/stored_form.h"

#include "platform/utf8_sequence.h"

namespace config {
namespace {

constexpr std::uint8_t kComplementedCarriageReturn = kCarriageReturn ^ 0xFF;
constexpr std::uint8_t kComplementedLineFeed = kLineFeed ^ 0xFF;

// `region_begun`: the complemented region has begun before the character.
std::optional<StorageFault> FaultOf(std::u16string_view character, const platform::Bytes& code,
                                    bool region_begun, platform::CodePage code_page) {
    if (character == std::u16string_view(u"\0", 1)) {
        return StorageFault::Nul;
    }
    if (character == u"\r" || character == u"\n") {
        return StorageFault::LineBreak;
    }
    platform::Utf16Buffer back;
    platform::AppendCodePageAsUnicode(code_page, code, back);
    if (!std::ranges::equal(back, character)) {
        return StorageFault::NotInCodePage;
    }
    if (!region_begun) {
        return std::nullopt;
    }
    // Read back, the bytes 0xF2 and 0xF5 of its code stand as CR and LF. Whether a line break
    // shows depends on the byte before: a double-byte code page takes whatever byte follows a
    // first byte as its second. The code page's own conversion tells.
    platform::Bytes read = code;
    bool changed = false;
    for (std::uint8_t& byte : read) {
        if (byte == kComplementedCarriageReturn || byte == kComplementedLineFeed) {
            byte ^= 0xFF;
            changed = true;
        }
    }
    if (!changed) {
        return std::nullopt;
    }
    back.clear();
    platform::AppendCodePageAsUnicode(code_page, read, back);
    return std::ranges::any_of(back, [](char16_t unit) { return unit == u'\r' || unit == u'\n'; })
               ? StorageFault::BecomesLineBreak
               : StorageFault::BecomesOtherCharacter;
}

// Character by character, as the stored form takes them: each one's code on its own gives the
// same bytes as in the whole text, since every code page here converts character by character.
std::vector<UnstorableCharacter> UnstorableCharacters(std::u16string_view line,
                                                      std::size_t carriage_returns,
                                                      platform::CodePage code_page) {
    std::vector<UnstorableCharacter> found;
    platform::Bytes code;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t length = platform::IsHighSurrogate(line[at]) && at + 1 < line.size() &&
                                           platform::IsLowSurrogate(line[at + 1])
                                       ? 2
                                       : 1;
        const std::u16string_view character = line.substr(at, length);
        at += length;
        code.clear();
        platform::AppendUnicodeAsCodePage(code_page, character, code);
        const std::optional<StorageFault> fault =
            FaultOf(character, code, carriage_returns >= kHeaderLines, code_page);
        carriage_returns += static_cast<std::size_t>(std::ranges::count(code, kCarriageReturn));
        if (!fault) {
            continue;
        }
        UnstorableCharacter unstorable{std::u16string(character), *fault};
        if (std::ranges::find(found, unstorable) == found.end()) {
            found.push_back(std::move(unstorable));
        }
    }
    return found;
}

}  // namespace

// The whole text's way there and back decides, in two passes over it; only a line that comes
// back otherwise is looked at character by character, to tell why.
std::optional<UnstorableLine> FirstUnstorableLine(const LineList& lines,
                                                  platform::CodePage code_page) {
    const LineList read_back = DecodeConfigLines(EncodeConfigLines(lines, code_page), code_page);
    auto back = read_back.begin();
    std::size_t number = 1;
    for (const std::u16string_view line : lines) {
        if (back == read_back.end() || *back != line) {
            // Every line before it came back whole, so held no line break of its own: the
            // carriage returns before it are those that end them.
            return UnstorableLine{number, UnstorableCharacters(line, number - 1, code_page)};
        }
        ++back;
        ++number;
    }
    return std::nullopt;
}

}  // namespace config
