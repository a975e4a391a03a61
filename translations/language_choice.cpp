/*
 * Turns the user's locale names into catalogue names and picks one. Parse splits a name into a
 * lower-case language, an upper-case territory and a modifier; CatalogueNames builds the names to
 * try from those parts; ChooseCatalogue walks the user's names in order and stops at the first
 * English one or the first name among the catalogues at hand.
 */
#include "translations/language_choice.h"

#include <algorithm>
#include <cctype>

namespace translations {
namespace {

struct LocaleName {
    std::string language;
    std::string territory;
    std::string modifier;
};

// True for an empty text too, so a caller that must refuse empty text checks that apart.
bool AllLetters(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

std::string Cased(std::string_view text, int (*change)(int)) {
    std::string cased(text);
    for (char& c : cased) {
        c = static_cast<char>(change(static_cast<unsigned char>(c)));
    }
    return cased;
}

// POSIX's language[_territory][.codeset][@modifier], or Windows' language[-Script][-REGION]; the
// code set says nothing of the language and is left out.
LocaleName Parse(std::string_view wanted) {
    LocaleName name;
    const std::size_t at = wanted.find('@');
    if (at != std::string_view::npos) {
        name.modifier = wanted.substr(at + 1);
        wanted = wanted.substr(0, at);
    }
    wanted = wanted.substr(0, wanted.find('.'));
    const std::size_t language_end = wanted.find_first_of("_-");
    // Lower-cased so that "C" and "POSIX" match NamesEnglish's "c" and "posix", and "DE" finds
    // "de".
    name.language = Cased(wanted.substr(0, language_end), std::tolower);
    std::string_view rest = language_end == std::string_view::npos
                                ? std::string_view()
                                : wanted.substr(language_end + 1);
    // Windows may name the script between language and region, as in "zh-Hans-CN".
    const std::size_t script_end = rest.find_first_of("_-");
    // A part counts as a script only with exactly four letters, so "zh_TW" keeps "TW", and
    // "zh-Hans" with no region after it is left without a territory.
    if (script_end == 4 && AllLetters(rest.substr(0, 4))) {
        rest = rest.substr(script_end + 1);
    } else if (rest.size() == 4 && AllLetters(rest)) {
        rest = {};
    }
    // Whatever follows the territory, such as a variant, is cut off at the next separator.
    name.territory = Cased(rest.substr(0, rest.find_first_of("_-")), std::toupper);
    return name;
}

}  // namespace

std::vector<std::string> CatalogueNames(std::string_view wanted) {
    const LocaleName name = Parse(wanted);
    if (name.language.empty() || !AllLetters(name.language)) {
        return {};
    }
    std::vector<std::string> names;
    // The territory's names first, so "pt_BR" comes before "pt", and each base with its modifier
    // before the base alone.
    for (const bool with_territory : {true, false}) {
        if (with_territory && name.territory.empty()) {
            continue;
        }
        const std::string base =
            with_territory ? name.language + "_" + name.territory : name.language;
        if (!name.modifier.empty()) {
            names.push_back(base + "@" + name.modifier);
        }
        names.push_back(base);
    }
    return names;
}

bool NamesEnglish(std::string_view wanted) {
    const std::string language = Parse(wanted).language;
    return language == "en" || language == "c" || language == "posix";
}

std::optional<std::string> ChooseCatalogue(const std::vector<std::string>& wanted,
                                           const std::vector<std::string>& available) {
    for (const std::string& language : wanted) {
        // An English name ends the search even where a later name has a catalogue: {"en_GB", "de"}
        // gives English.
        if (NamesEnglish(language)) {
            return std::nullopt;
        }
        for (const std::string& name : CatalogueNames(language)) {
            if (std::find(available.begin(), available.end(), name) != available.end()) {
                return name;
            }
        }
    }
    return std::nullopt;
}

}  // namespace translations
