#include "config/storable.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "config/codec.h"
#include "config/stored_form.h"

#include "platform/utf8_sequence.h"

namespace config {
namespace {

constexpr std::uint8_t kComplementedCarriageReturn = kCarriageReturn ^ 0xFF;
constexpr std::uint8_t kComplementedLineFeed = kLineFeed ^ 0xFF;

bool StoresAsItself(std::u16string_view character, platform::CodePage code_page) {
    platform::Bytes code;
    platform::AppendUnicodeAsCodePage(code_page, character, code);
    platform::Utf16Buffer back;
    platform::AppendCodePageAsUnicode(code_page, code, back);
    return std::ranges::equal(back, character);
}

std::size_t CharacterLength(std::u16string_view text, std::size_t at) {
    return platform::IsHighSurrogate(text[at]) && at + 1 < text.size() &&
                   platform::IsLowSurrogate(text[at + 1])
               ? 2
               : 1;
}

char32_t CodePointOf(std::u16string_view character) {
    return character.size() == 2
               ? 0x10000 + ((static_cast<char32_t>(character[0]) - 0xD800) << 10) +
                     (static_cast<char32_t>(character[1]) - 0xDC00)
               : character[0];
}

// The twin that the code page stores in place of `character`, which it cannot store itself;
// empty when there is none. The build's list of twins is checked against the code page's own
// conversion, which on Windows is the system's.
std::u16string TwinStoredFor(std::u16string_view character, platform::CodePage code_page) {
    const std::optional<char32_t> twin = platform::TwinOf(code_page, CodePointOf(character));
    if (!twin || *twin > 0xFFFF) {
        return {};
    }
    std::u16string text(1, static_cast<char16_t>(*twin));
    if (StoresAsItself(character, code_page) || !StoresAsItself(text, code_page)) {
        return {};
    }
    return text;
}

// The twin of each character of the line that has one, and the character itself for every other.
template <typename Each>
void ForEachCharacterAndTwin(std::u16string_view line, platform::CodePage code_page,
                             char32_t lowest, Each each) {
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t length = CharacterLength(line, at);
        const std::u16string_view character = line.substr(at, length);
        each(character,
             line[at] >= lowest ? TwinStoredFor(character, code_page) : std::u16string());
        at += length;
    }
}

// The lowest character with a twin: those before it need no look; past every character when the
// code page has none.
char32_t LowestWithTwin(platform::CodePage code_page) {
    const std::span<const platform::CodePageTwin> twins = platform::CodePageTwins(code_page);
    return twins.empty() ? 0x110000 : twins.front().character;
}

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
// A character with a twin is looked at as the twin that would be stored; `twins_replaced`: that is
// what the save does, else the twin is the fault.
std::vector<UnstorableCharacter> UnstorableCharacters(std::u16string_view line,
                                                      std::size_t carriage_returns,
                                                      platform::CodePage code_page,
                                                      bool twins_replaced) {
    std::vector<UnstorableCharacter> found;
    platform::Bytes code;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t length = CharacterLength(line, at);
        const std::u16string_view character = line.substr(at, length);
        at += length;
        const std::u16string twin = TwinStoredFor(character, code_page);
        const std::u16string_view stored = twin.empty() ? character : std::u16string_view(twin);
        code.clear();
        platform::AppendUnicodeAsCodePage(code_page, stored, code);
        std::optional<StorageFault> fault =
            FaultOf(stored, code, carriage_returns >= kHeaderLines, code_page);
        carriage_returns += static_cast<std::size_t>(std::ranges::count(code, kCarriageReturn));
        if (!fault && !twin.empty() && !twins_replaced) {
            fault = StorageFault::StoredAsTwin;
        }
        if (!fault) {
            continue;
        }
        UnstorableCharacter unstorable{std::u16string(character), *fault,
                                       *fault == StorageFault::StoredAsTwin ? twin : u""};
        if (std::ranges::find(found, unstorable) == found.end()) {
            found.push_back(std::move(unstorable));
        }
    }
    return found;
}

// The whole text's way there and back decides, in two passes over it; only a line that comes
// back otherwise is looked at character by character, to tell why. `stored`: the lines as the
// save would store them, `lines` with or without their twins in place.
std::optional<UnstorableLine> FirstUnstorableLineOf(const LineList& lines, const LineList& stored,
                                                    platform::CodePage code_page,
                                                    bool twins_replaced) {
    const LineList read_back = DecodeConfigLines(EncodeConfigLines(stored, code_page), code_page);
    auto back = read_back.begin();
    auto original = lines.begin();
    std::size_t number = 1;
    for (const std::u16string_view line : stored) {
        if (back == read_back.end() || *back != line) {
            // Every line before it came back whole, so held no line break of its own: the
            // carriage returns before it are those that end them.
            return UnstorableLine{
                number, UnstorableCharacters(*original, number - 1, code_page, twins_replaced)};
        }
        ++back;
        ++original;
        ++number;
    }
    return std::nullopt;
}

}  // namespace

std::optional<UnstorableLine> FirstUnstorableLine(const LineList& lines,
                                                  platform::CodePage code_page) {
    return FirstUnstorableLineOf(lines, lines, code_page, false);
}

std::vector<TwinReplacement> TwinReplacements(const LineList& lines, platform::CodePage code_page) {
    std::vector<TwinReplacement> found;
    const char32_t lowest = LowestWithTwin(code_page);
    if (lowest > 0xFFFF) {
        return found;
    }
    for (const std::u16string_view line : lines) {
        ForEachCharacterAndTwin(
            line, code_page, lowest, [&](std::u16string_view character, std::u16string twin) {
                if (twin.empty()) {
                    return;
                }
                TwinReplacement replacement{std::u16string(character), std::move(twin)};
                if (std::ranges::find(found, replacement) == found.end()) {
                    found.push_back(std::move(replacement));
                }
            });
    }
    return found;
}

LineList WithTwinsReplaced(const LineList& lines, platform::CodePage code_page) {
    if (TwinReplacements(lines, code_page).empty()) {
        return lines;
    }
    const char32_t lowest = LowestWithTwin(code_page);
    LineList replaced;
    std::u16string stored;
    for (const std::u16string_view line : lines) {
        stored.clear();
        ForEachCharacterAndTwin(line, code_page, lowest,
                                [&](std::u16string_view character, const std::u16string& twin) {
                                    stored += twin.empty() ? character : std::u16string_view(twin);
                                });
        replaced.push_back(stored);
    }
    return replaced;
}

std::optional<UnstorableLine> FirstUnstorableLineWithTwinsReplaced(const LineList& lines,
                                                                   platform::CodePage code_page) {
    if (TwinReplacements(lines, code_page).empty()) {
        return FirstUnstorableLine(lines, code_page);
    }
    return FirstUnstorableLineOf(lines, WithTwinsReplaced(lines, code_page), code_page, true);
}

}  // namespace config
