// Start-up and shut-down of the editor.
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>

#include "config/store.h"
#include "frontend/qt/message_boxes.h"
#include "frontend/qt/style_registry.h"
#include "frontend/qt/sysEditor.h"
#include "frontend/qt/window_fonts.h"
#include "platform/file_mover.h"
#include "platform/message_sink.h"

namespace {

void CentreOnPrimaryScreen(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    config::ConfigPath.clear();
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/syseditor.png")));
    // Every message, the store's included, in the same modal box.
    platform::SetMessageHandler([](const std::string& text) {
        ui::Present(
            ui::MessageBox(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
    });
    ui::RegisterBuiltInStyles();
    ui::TrySetStyle(ui::CobaltXEMediaName());
    ui::AddFreeFaces();

    TSysCfgForm form;
    CentreOnPrimaryScreen(form);
    form.show();
    // Whatever the system shows while it moves a saved file belongs to the editor's window.
    platform::SetMoverOwnerWindow(static_cast<platform::WindowHandle>(form.winId()));
    // A file named on the command line (a file manager's double-click or "Open with" among
    // others), once the window is up. Qt has taken its own options out of the arguments.
    QStringList handed;
    for (int i = 1; i < argc; ++i) {
        handed.append(QFile::decodeName(argv[i]));
    }
    QTimer::singleShot(0, &form, [&form, handed] { form.LoadHandedFiles(handed); });
    const int result = QApplication::exec();

    config::ConfigPath.clear();
    return result;
}
