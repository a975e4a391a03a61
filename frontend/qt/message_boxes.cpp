#include "frontend/qt/message_boxes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <string>

#include "editor/application_title.h"
#include "editor/messages.h"

namespace ui {
namespace {

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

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

}  // namespace

QString ApplicationTitle(const QString& program_path) {
    return QString::fromStdU16String(editor::ApplicationTitle(program_path.toStdU16String()));
}

Box MessageBox(const translations::Catalogue& catalogue, const QString& text) {
    return {ApplicationTitle(QApplication::applicationFilePath()), text, QMessageBox::NoIcon,
            Text(catalogue.Translate(editor::messages::kOkButton))};
}

Box ErrorBox(const translations::Catalogue& catalogue, const QString& text) {
    return {ApplicationTitle(QApplication::applicationFilePath()), text, QMessageBox::Critical,
            Text(catalogue.Translate(editor::messages::kOkButton))};
}

Box StyleNotFoundBox(const translations::Catalogue& catalogue, const QString& style_name) {
    return {Text(catalogue.Translate(editor::messages::kStyleErrorCaption)),
            Text(editor::messages::StyleNotFoundText(style_name.toStdString())),
            QMessageBox::Critical, Text(catalogue.Translate(editor::messages::kStyleErrorButton))};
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

std::unique_ptr<QMessageBox> MakeQuestion(const translations::Catalogue& catalogue,
                                          const QString& text) {
    auto dialog = std::make_unique<CentredMessageBox>(
        QMessageBox::NoIcon, ApplicationTitle(QApplication::applicationFilePath()),
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    dialog->setTextFormat(Qt::PlainText);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->addButton(Text(catalogue.Translate(editor::messages::kYesButton)),
                      QMessageBox::YesRole);
    QPushButton* no = dialog->addButton(Text(catalogue.Translate(editor::messages::kNoButton)),
                                        QMessageBox::NoRole);
    dialog->setDefaultButton(no);
    dialog->setEscapeButton(no);
    return std::unique_ptr<QMessageBox>(dialog.release());
}

void Present(const Box& box) { MakeBox(box)->exec(); }

bool Ask(const translations::Catalogue& catalogue, const QString& text) {
    const std::unique_ptr<QMessageBox> dialog = MakeQuestion(catalogue, text);
    dialog->exec();
    return dialog->buttonRole(dialog->clickedButton()) == QMessageBox::YesRole;
}

}  // namespace ui
