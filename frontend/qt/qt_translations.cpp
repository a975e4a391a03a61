#include "frontend/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>

namespace ui {

std::unique_ptr<QTranslator> InstallQtTranslations(const translations::Catalogue& catalogue) {
    const std::string& language = catalogue.Language();
    if (language.empty()) {
        return nullptr;
    }
    auto translator = std::make_unique<QTranslator>();
    // "pt_BR" finds qtbase_pt_BR.qm, and would fall back on qtbase_pt.qm where only that exists.
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get())) {
        return nullptr;
    }
    return translator;
}

}  // namespace ui
