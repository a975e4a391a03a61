#include "translations/catalogue.h"

#include <cstddef>

namespace translations {

std::optional<Catalogue> Catalogue::FromMo(std::string_view, std::string) { return std::nullopt; }

std::string_view Catalogue::Translate(std::string_view english) const { return english; }

std::string_view Catalogue::TranslatePlural(std::string_view english_one,
                                            std::string_view english_other,
                                            std::uint64_t count) const {
    return count == 1 ? english_one : english_other;
}

std::string_view Catalogue::TranslateIn(std::string_view, std::string_view english) const {
    return english;
}

}  // namespace translations
