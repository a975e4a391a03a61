/*
 * Watches widgets for drags and accepts one only when every URL it carries is a local file. On the
 * drop it queues the handler with the files' local paths. Watch turns on drops and installs this
 * object as the widget's filter.
 */
#include "frontend/qt/file_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <utility>

namespace {

bool HoldsOnlyLocalFiles(const QMimeData* data) {
    // A drag with no URLs is refused.
    if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) {
        return false;
    }
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) {
            return false;
        }
    }
    return true;
}

}  // namespace

FileDrop::FileDrop(QObject* parent, Handler handler)
    : QObject(parent), handler_(std::move(handler)) {}

void FileDrop::Watch(QWidget& widget) {
    widget.setAcceptDrops(true);
    widget.installEventFilter(this);
}

bool FileDrop::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    // A drag enters and moves as a QDragMoveEvent, and every one is a QDropEvent.
    auto* drop = static_cast<QDropEvent*>(event);
    if (!HoldsOnlyLocalFiles(drop->mimeData())) {
        return false;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        QStringList paths;
        for (const QUrl& url : drop->mimeData()->urls()) {
            paths.append(url.toLocalFile());
        }
        // Queued, so the handler runs after the drop event has returned.
        QMetaObject::invokeMethod(
            this, [this, paths] { handler_(paths); }, Qt::QueuedConnection);
    }
    return true;
}
