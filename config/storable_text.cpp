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

// The characters' names in a list, "a", "a and b", "a, b and c", where `last_joint` joins the
// last two and the catalogue's "%s, %s" every other pair.
std::string CharacterList(const translations::Catalogue& catalogue,
                          const std::vector<std::u16string>& characters,
                          std::string_view last_joint) {
    std::string list;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (i == 0) {
            list = CharacterName(characters[i]);
            continue;
        }
        const std::string_view joint =
            i + 1 == characters.size()
                ? last_joint
                // TRANSLATORS: joins the names of characters in a list but the last two: "a, b"
                // of "a, b and c"; the first %s is the list so far, the second the next name.
                : catalogue.TranslateIn("list", "%s, %s");
        list = translations::Format(joint, {list, CharacterName(characters[i])});
    }
    return list;
}

// "a and b": characters that all would come to harm.
std::string AllCharacters(const translations::Catalogue& catalogue,
                          const std::vector<std::u16string>& characters) {
    // TRANSLATORS: joins the last two names of characters in a list of which each one counts:
    // "a and b", "a, b and c"; the first %s is the list so far, the second the last name.
    return CharacterList(catalogue, characters, catalogue.TranslateIn("list", "%s and %s"));
}

// "a or b": characters that a code page has none of.
std::string AnyCharacters(const translations::Catalogue& catalogue,
                          const std::vector<std::u16string>& characters) {
    // TRANSLATORS: joins the last two names of characters in a list after a negation, as in
    // "Windows-1252 has no a, b or c"; the first %s is the list so far, the second the last name.
    return CharacterList(catalogue, characters, catalogue.TranslateIn("list", "%s or %s"));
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

// One character or several are two whole texts, chosen by whether the list holds one, not plural
// forms by the count: the count is not shown, and gettext's forms would word a list of 21
// characters as one in Russian, whose form for 1 also serves 21, 31...
std::vector<std::string> UnstorableCharacterClauses(const translations::Catalogue& catalogue,
                                                    const UnstorableLine& line,
                                                    platform::CodePage code_page) {
    const std::string name = platform::CodePageName(catalogue, code_page);
    std::vector<std::string> clauses;
    if (const auto breaking = CharactersWith(line, StorageFault::BecomesLineBreak);
        !breaking.empty()) {
        clauses.push_back(translations::Format(
            breaking.size() == 1
                ? catalogue.Translate(
                      // TRANSLATORS: a reason why a line cannot be saved. The first %s names the
                      // character ("т (U+0442)"), the second the code page ("Windows-1251", "code
                      // page 437"). The lines from the fourth on are stored with their line breaks
                      // changed, which changes the bytes of this character too.
                      "%s would become a line break, since from the fourth line on the stored form "
                      "turns its code in %s into one")
                : catalogue.Translate(
                      // TRANSLATORS: the same reason for several characters, however many: the
                      // first %s lists them ("т (U+0442) and ф (U+0444)").
                      "%s would become line breaks, since from the fourth line on the stored form "
                      "turns their codes in %s into line breaks"),
            {AllCharacters(catalogue, breaking), name}));
    }
    if (const auto garbled = CharactersWith(line, StorageFault::BecomesOtherCharacter);
        !garbled.empty()) {
        clauses.push_back(translations::Format(
            garbled.size() == 1
                ? catalogue.Translate(
                      // TRANSLATORS: a reason why a line cannot be saved. The first %s names the
                      // character ("ツ (U+30C4)"), the second the code page ("Shift JIS (code page
                      // 932)").
                      "%s would come back as another character, since from the fourth line on the "
                      "stored form turns a byte of its code in %s into that of a line break")
                : catalogue.Translate(
                      // TRANSLATORS: the same reason for several characters, however many: the
                      // first %s lists them ("ツ (U+30C4) and ソ (U+30BD)").
                      "%s would come back as other characters, since from the fourth line on the "
                      "stored form turns a byte of their codes in %s into that of a line break"),
            {AllCharacters(catalogue, garbled), name}));
    }
    if (const auto missing = CharactersWith(line, StorageFault::NotInCodePage); !missing.empty()) {
        clauses.push_back(translations::Format(
            missing.size() == 1
                ? catalogue.Translate(
                      // TRANSLATORS: a reason why a line cannot be saved. The first %s is the code
                      // page ("Windows-1252"), the second names the character it lacks ("т
                      // (U+0442)").
                      "%s has no %s, which would be stored as another character")
                : catalogue.Translate(
                      // TRANSLATORS: the same reason for several characters, however many: the
                      // second %s lists them ("т (U+0442) or ф (U+0444)").
                      "%s has no %s, which would be stored as other characters"),
            {name, AnyCharacters(catalogue, missing)}));
    }
    if (const auto twinned = CharactersWith(line, StorageFault::StoredAsTwin); !twinned.empty()) {
        clauses.push_back(translations::Format(
            twinned.size() == 1
                ? catalogue.Translate(
                      // TRANSLATORS: a reason why a line cannot be saved. The first %s is the code
                      // page ("Shift JIS (code page 932)"), the second names the character it lacks
                      // ("〜 (U+301C)"), the third the look-alike character, its twin, that it
                      // would store instead ("～ (U+FF5E)").
                      "%s has no %s but its twin %s, which would be stored in its place")
                : catalogue.Translate(
                      // TRANSLATORS: the same reason for several characters, however many: the
                      // second %s lists them, the third their twins in the same order.
                      "%s has no %s but their twins %s, which would be stored in their place"),
            {name, AnyCharacters(catalogue, twinned), AllCharacters(catalogue, TwinsWith(line))}));
    }
    if (!CharactersWith(line, StorageFault::LineBreak).empty()) {
        // TRANSLATORS: a reason why a line cannot be saved.
        clauses.emplace_back(catalogue.Translate("a line break inside the line would split it"));
    }
    if (!CharactersWith(line, StorageFault::Nul).empty()) {
        clauses.emplace_back(
            // TRANSLATORS: a reason why a line cannot be saved; NUL is the character's name.
            catalogue.Translate("a NUL character (U+0000) would end the file's text there"));
    }
    return clauses;
}

}  // namespace config
