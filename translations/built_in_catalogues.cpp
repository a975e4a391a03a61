#include "translations/built_in_catalogues.h"

namespace translations {

Catalogue BuiltInCatalogue(const std::vector<std::string>&) { return Catalogue(); }

}  // namespace translations
