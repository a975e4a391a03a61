#include "frontend/qt/window_fonts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QStringList>

#include "look/fonts.h"

namespace ui {
namespace {

const QString kWineTahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");

QFont Face(const look::FontFace& face) {
    QStringList families;
    for (const std::string_view family : face.families) {
        families.append(QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size())));
    }
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(face.pixels);
    return font;
}

// The first of `files` there is made known to the program when the system lacks the family.
void AddFaceIfMissing(const QString& family, const QStringList& files) {
    if (QFontDatabase::hasFamily(family)) {
        return;
    }
    for (const QString& file : files) {
        if (QFile::exists(file)) {
            QFontDatabase::addApplicationFont(file);
            return;
        }
    }
}

}  // namespace

void AddFreeFaces() {
    // The portable download carries the faces the Debian package has its system install.
    const QString carried =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/fonts/");
    AddFaceIfMissing(QStringLiteral("Tahoma"),
                     {kWineTahoma, carried + QStringLiteral("tahoma.ttf")});
    AddFaceIfMissing(QStringLiteral("Open Sans"),
                     {carried + QStringLiteral("OpenSans-Regular.ttf")});
}

QFont WindowFont() { return Face(look::kWindowFont); }

QFont CaptionFont() { return Face(look::kCaptionFont); }

}  // namespace ui
