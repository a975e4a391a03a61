#include "frontend/qt/style_registry.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <optional>

#include "look/palette.h"

#include "frontend/qt/cobalt_style.h"
#include "frontend/qt/message_boxes.h"

// The resources live in a static library, so they are brought in by hand, outside any namespace.
static void InitResources() { Q_INIT_RESOURCE(syseditor); }

namespace ui {
namespace {

QMap<QString, StyleApplier>& Registry() {
    static QMap<QString, StyleApplier> styles;
    return styles;
}

}  // namespace

// The themes live in the program's resources; one that cannot be read is simply not there.
void RegisterBuiltInStyles() {
    InitResources();
    QFile file(QStringLiteral(":/CobaltXEMedia.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray json = file.readAll();
    const std::optional<look::Palette> palette = look::Palette::Read(
        std::string_view(json.constData(), static_cast<std::size_t>(json.size())));
    if (!palette || QString::fromStdString(palette->name) != CobaltXEMediaName()) {
        return;
    }
    RegisterStyle(CobaltXEMediaName(), [palette = *palette] {
        auto* style = new CobaltXEMediaStyle(palette);
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    });
}

void RegisterStyle(const QString& name, StyleApplier apply) {
    Registry().insert(name, std::move(apply));
}

bool TrySetStyle(const translations::Catalogue& catalogue, const QString& name,
                 const BoxPresenter& present) {
    const auto style = Registry().constFind(name);
    if (style == Registry().constEnd()) {
        present(StyleNotFoundBox(catalogue, name));
        return false;
    }
    (*style)();
    return true;
}

}  // namespace ui
