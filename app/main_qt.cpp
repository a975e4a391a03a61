// Start-up and shut-down of the editor.
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <memory>

#include "frontend/qt/after_first_paint.h"
#include "frontend/qt/font_configuration_loader.h"
#include "frontend/qt/qt_translations.h"
#include "frontend/qt/style_registry.h"
#include "frontend/qt/sysEditor.h"
#include "frontend/qt/window_fonts.h"
#include "platform/code_page.h"
#include "platform/posix/standard_descriptors.h"
#include "platform/user_languages.h"
#include "translations/built_in_catalogues.h"

namespace {

void CentreOnPrimaryScreen(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!platform::posix::OpenNullOnClosedStandardDescriptors()) {
        return EXIT_FAILURE;
    }
    const translations::Catalogue catalogue =
        translations::BuiltInCatalogue(platform::UserLanguages());
    FontConfigurationLoader font_configuration;
    QApplication application(argc, argv);
    const std::unique_ptr<QTranslator> qt_words = ui::InstallQtTranslations(catalogue);
    ui::RegisterBuiltInStyles();
    ui::TrySetStyle(catalogue, ui::CobaltXEMediaName());
    font_configuration.Wait();
    ui::AddFreeFaces();

    TSysCfgForm form(catalogue, platform::AnsiCodePage());
    CentreOnPrimaryScreen(form);
    form.show();
    // The picture is the desktop's to show beside the window, none of the window's own pixels.
    RunAfterFirstPaint(
        form, [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/syseditor.png"))); });
    // A file named on the command line (a file manager's double-click or "Open with" among
    // others), once the window is up. Qt has taken its own options out of the arguments.
    QStringList handed;
    for (int i = 1; i < argc; ++i) {
        handed.append(QFile::decodeName(argv[i]));
    }
    QTimer::singleShot(0, &form, [&form, handed] { form.LoadHandedFiles(handed); });
    return QApplication::exec();
}
