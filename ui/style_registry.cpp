/*
 * Keeps styles in a map from name to applier function; TrySetStyle runs the applier stored under a
 * name, or presents the not-found box and returns false.
 */
#include "ui/style_registry.h"

#include <QApplication>
#include <QMap>

#include "ui/message_boxes.h"

namespace ui {
namespace {

QMap<QString, StyleApplier>& Registry() {
    static QMap<QString, StyleApplier> styles;
    return styles;
}

}  // namespace

void RegisterBuiltInStyles() {
    RegisterStyle(CobaltXEMediaName(), [] {});
}

void RegisterStyle(const QString& name, StyleApplier apply) {
    // A name registered again replaces its earlier applier.
    Registry().insert(name, std::move(apply));
}

bool TrySetStyle(const QString& name) {
    const auto style = Registry().constFind(name);
    if (style == Registry().constEnd()) {
        Present(StyleNotFoundBox(name));
        return false;
    }
    (*style)();
    return true;
}

}  // namespace ui
