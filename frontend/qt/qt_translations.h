#pragma once

#include <QTranslator>
#include <memory>

#include "translations/catalogue.h"

namespace ui {

// Qt's own words (the open dialog's buttons, labels and caption, the text fields' menus) in the
// language of `catalogue`, from the translations Qt is installed with (qtbase_<language>.qm in
// QLibraryInfo's translations folder). Installed in the application while the returned translator
// lives; nothing for English, or where Qt has no translation for the language, which then keeps
// its English.
std::unique_ptr<QTranslator> InstallQtTranslations(const translations::Catalogue& catalogue);

}  // namespace ui
