#include "frontend/qt/window_fonts.h"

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

}  // namespace

void AddFreeFaces() {
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")) && QFile::exists(kWineTahoma)) {
        QFontDatabase::addApplicationFont(kWineTahoma);
    }
}

QFont WindowFont() { return Face(look::kWindowFont); }

QFont CaptionFont() { return Face(look::kCaptionFont); }

}  // namespace ui
