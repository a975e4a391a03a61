/*
 * Shows application-modal boxes in the middle of the primary screen. The plain and error boxes
 * carry a single OK button and take their title from the program's file name; the missing-style
 * box has fixed English texts and a Close button that both Enter and Escape press.
 */
#include "ui/message_boxes.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace ui {
namespace {

void RunCentred(QMessageBox& box) {
    box.setWindowModality(Qt::ApplicationModal);
    // Plain text: a path with '<' in it is a name, not markup.
    box.setTextFormat(Qt::PlainText);
    // Sized before moving, so that box.rect() is the final size when the centre is reckoned.
    box.adjustSize();
    // Without a primary screen the box stays where Qt puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        box.move(screen->availableGeometry().center() - box.rect().center());
    }
    box.exec();
}

void RunWithOk(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, ApplicationTitle(QApplication::applicationFilePath()),
                    QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    RunCentred(box);
}

}  // namespace

QString ApplicationTitle(const QString& program_path) {
    QString name = QFileInfo(program_path).fileName();
    // Cut at the first '.', then all but the first letter lower-cased: "/opt/REPORT.TOOL.EXE"
    // gives "Report", and "tool.exe" gives "tool".
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

void ShowMessageBox(const QString& text) { RunWithOk(QMessageBox::NoIcon, text); }

void ShowErrorBox(const QString& text) { RunWithOk(QMessageBox::Critical, text); }

void ShowStyleNotFoundBox(const QString& style_name) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"),
                    QStringLiteral("Style '%1' not found").arg(style_name));
    QPushButton* close = box.addButton(QStringLiteral("&Close"), QMessageBox::AcceptRole);
    box.setDefaultButton(close);
    box.setEscapeButton(close);
    RunCentred(box);
}

}  // namespace ui
