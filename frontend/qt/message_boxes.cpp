#include "frontend/qt/message_boxes.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <utility>

namespace ui {
namespace {

// The box settles its size while it is being shown; only then can it be centred.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->availableGeometry().center() - rect().center());
        }
    }
};

void RunCentred(const Box& box) { MakeBox(box)->exec(); }

BoxPresenter& InstalledPresenter() {
    static BoxPresenter presenter = RunCentred;
    return presenter;
}

}  // namespace

QString ApplicationTitle(const QString& program_path) {
    QString name = QFileInfo(program_path).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) {
        name.truncate(dot);
    }
    return name.left(1) + name.mid(1).toLower();
}

Box MessageBox(const QString& text) {
    return {ApplicationTitle(QApplication::applicationFilePath()), text, QMessageBox::NoIcon,
            QStringLiteral("OK")};
}

Box ErrorBox(const QString& text) {
    return {ApplicationTitle(QApplication::applicationFilePath()), text, QMessageBox::Critical,
            QStringLiteral("OK")};
}

Box StyleNotFoundBox(const QString& style_name) {
    return {QStringLiteral("Error"), QStringLiteral("Style '%1' not found").arg(style_name),
            QMessageBox::Critical, QStringLiteral("&Close")};
}

std::unique_ptr<QMessageBox> MakeBox(const Box& box) {
    auto dialog = std::make_unique<CentredMessageBox>(
        box.icon, box.title,
        QString(box.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Plain text: a path with '<' in it is a name, not markup.
    dialog->setTextFormat(Qt::PlainText);
    dialog->setWindowModality(Qt::ApplicationModal);
    QPushButton* button = dialog->addButton(box.button, QMessageBox::AcceptRole);
    dialog->setDefaultButton(button);
    dialog->setEscapeButton(button);
    return std::unique_ptr<QMessageBox>(dialog.release());
}

void Present(const Box& box) { InstalledPresenter()(box); }

BoxPresenter SetBoxPresenter(BoxPresenter presenter) {
    return std::exchange(InstalledPresenter(), std::move(presenter));
}

}  // namespace ui
