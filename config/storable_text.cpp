#include "config/storable_text.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/utf8.h"

namespace config {
namespace {

// Characters that show nothing of their own in a message: controls, spaces other than the plain
// one, invisible formatting, and combining marks, which would sit on the neighbouring letter or
// space (those of the scripts whose code pages the file may be in, and the general blocks).
constexpr std::pair<char16_t, char16_t> kUnseenRanges[] = {
    {0x0000, 0x001F}, {0x007F, 0x00A0}, {0x00AD, 0x00AD}, {0x0300, 0x036F}, {0x0483, 0x0489},
    {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C4, 0x05C5}, {0x05C7, 0x05C7},
    {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4},
    {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},
    {0x1680, 0x1680}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x2000, 0x200F}, {0x2028, 0x202F},
    {0x205F, 0x206F}, {0x20D0, 0x20FF}, {0x3000, 0x3000}, {0x3099, 0x309A}, {0xD800, 0xDFFF},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
};

char32_t CodePointOf(std::u16string_view character) {
    return character.size() == 2
               ? 0x10000 + ((static_cast<char32_t>(character[0]) - 0xD800) << 10) +
                     (static_cast<char32_t>(character[1]) - 0xDC00)
               : character.front();
}

bool ShowsNothing(std::u16string_view character) {
    const char16_t first = character.front();
    return character.size() == 1 &&
           std::ranges::any_of(kUnseenRanges, [first](const std::pair<char16_t, char16_t>& range) {
               return first >= range.first && first <= range.second;
           });
}

// "a", "a and b", "a, b and c"; `last_joint` is " and " or " or ".
std::string CharacterList(const std::vector<std::u16string>& characters,
                          std::string_view last_joint) {
    std::string list;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (i > 0) {
            list += i + 1 == characters.size() ? last_joint : ", ";
        }
        list += CharacterName(characters[i]);
    }
    return list;
}

std::vector<std::u16string> CharactersWith(const config::UnstorableLine& line,
                                           config::StorageFault fault) {
    std::vector<std::u16string> characters;
    for (const config::UnstorableCharacter& unstorable : line.characters) {
        if (unstorable.fault == fault) {
            characters.push_back(unstorable.character);
        }
    }
    return characters;
}

std::vector<std::u16string> TwinsWith(const config::UnstorableLine& line) {
    std::vector<std::u16string> twins;
    for (const config::UnstorableCharacter& unstorable : line.characters) {
        if (unstorable.fault == StorageFault::StoredAsTwin) {
            twins.push_back(unstorable.twin);
        }
    }
    return twins;
}

}  // namespace

std::string CharacterName(std::u16string_view character) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(CodePointOf(character)));
    if (ShowsNothing(character)) {
        return code;
    }
    std::string name;
    platform::AppendUtf8(character, name);
    return name + " (" + code + ")";
}

std::string TwinReplacementText(const TwinReplacement& replacement) {
    return CharacterName(replacement.character) + " \xE2\x86\x92 " +
           CharacterName(replacement.twin);
}

std::vector<std::string> UnstorableCharacterClauses(const UnstorableLine& line,
                                                    platform::CodePage code_page) {
    const std::string name = platform::CodePageName(code_page);
    std::vector<std::string> clauses;
    if (const auto breaking = CharactersWith(line, StorageFault::BecomesLineBreak);
        !breaking.empty()) {
        const bool one = breaking.size() == 1;
        clauses.push_back(CharacterList(breaking, " and ") + " would become " +
                          (one ? "a line break" : "line breaks") +
                          ", since from the fourth line on the stored form turns " +
                          (one ? "its code" : "their codes") + " in " + name + " into " +
                          (one ? "one" : "line breaks"));
    }
    if (const auto garbled = CharactersWith(line, StorageFault::BecomesOtherCharacter);
        !garbled.empty()) {
        const bool one = garbled.size() == 1;
        clauses.push_back(CharacterList(garbled, " and ") + " would come back as " +
                          (one ? "another character" : "other characters") +
                          ", since from the fourth line on the stored form turns a byte of " +
                          (one ? "its code" : "their codes") + " in " + name +
                          " into that of a line break");
    }
    if (const auto missing = CharactersWith(line, StorageFault::NotInCodePage); !missing.empty()) {
        const bool one = missing.size() == 1;
        clauses.push_back(name + " has no " + CharacterList(missing, " or ") +
                          ", which would be stored as " +
                          (one ? "another character" : "other characters"));
    }
    if (const auto twinned = CharactersWith(line, StorageFault::StoredAsTwin); !twinned.empty()) {
        const bool one = twinned.size() == 1;
        clauses.push_back(name + " has no " + CharacterList(twinned, " or ") + " but " +
                          (one ? "its twin " : "their twins ") +
                          CharacterList(TwinsWith(line), " and ") + ", which would be stored in " +
                          (one ? "its place" : "their place"));
    }
    if (!CharactersWith(line, StorageFault::LineBreak).empty()) {
        clauses.push_back("a line break inside the line would split it");
    }
    if (!CharactersWith(line, StorageFault::Nul).empty()) {
        clauses.push_back("a NUL character (U+0000) would end the file's text there");
    }
    return clauses;
}

}  // namespace config
