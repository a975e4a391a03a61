#pragma once

#include <QString>
#include <functional>

#include "editor/messages.h"
#include "frontend/qt/message_boxes.h"

// The visual styles the program knows by name, and the one that start-up makes active.
namespace ui {

inline QString CobaltXEMediaName() {
    return QString::fromUtf8(editor::messages::kStyleName.data(),
                             static_cast<qsizetype>(editor::messages::kStyleName.size()));
}

using StyleApplier = std::function<void()>;

// Puts every style the program holds in its resources into the registry.
void RegisterBuiltInStyles();

void RegisterStyle(const QString& name, StyleApplier apply);

// Makes the named style the application's active one. When no style of that name exists, the
// user is told so in the error box, in the catalogue's language, shown through `present`, and the
// platform's own look stays; the result says which.
bool TrySetStyle(const translations::Catalogue& catalogue, const QString& name,
                 const BoxPresenter& present = Present);

}  // namespace ui
