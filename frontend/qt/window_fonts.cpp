#include "frontend/qt/window_fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace ui {
namespace {

const QString kWineTahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");

QFont Face(const QStringList& families, int pixels) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

void AddFreeFaces() {
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")) && QFile::exists(kWineTahoma)) {
        QFontDatabase::addApplicationFont(kWineTahoma);
    }
}

QFont WindowFont() { return Face({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")}, 11); }

QFont CaptionFont() {
    return Face(
        {QStringLiteral("Segoe UI"), QStringLiteral("Open Sans"), QStringLiteral("DejaVu Sans")},
        12);
}

}  // namespace ui
