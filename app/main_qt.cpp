// Start-up and shut-down of the editor.
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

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
    const int result = QApplication::exec();

    config::ConfigPath.clear();
    return result;
}
