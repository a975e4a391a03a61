#include "translations/built_in_catalogues.h"

#include "translations/built_in_mo_files.h"
#include "translations/language_choice.h"

namespace translations {

std::vector<std::string> BuiltInLanguages() {
    std::vector<std::string> languages;
    for (const BuiltInMoFile& file : BuiltInMoFiles()) {
        languages.emplace_back(file.language);
    }
    return languages;
}

Catalogue BuiltInCatalogue(const std::vector<std::string>& languages) {
    const std::optional<std::string> chosen = ChooseCatalogue(languages, BuiltInLanguages());
    if (!chosen) {
        return Catalogue();
    }
    for (const BuiltInMoFile& file : BuiltInMoFiles()) {
        if (file.language == *chosen) {
            // The build checked every catalogue with msgfmt; one that still does not read leaves
            // the program in English rather than without words.
            return Catalogue::FromStaticMo(file.bytes, *chosen).value_or(Catalogue());
        }
    }
    return Catalogue();
}

}  // namespace translations
