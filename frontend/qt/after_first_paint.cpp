#include "frontend/qt/after_first_paint.h"

#include <QEvent>
#include <QObject>
#include <QTimer>

#include <utility>

namespace {

// The paint event comes before the painting, which sends the frame to the display in the same
// pass: a timer started here fires after both.
class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QWidget& widget, std::function<void()> work)
        : QObject(&widget), work_(std::move(work)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, std::move(work_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> work_;
};

}  // namespace

void RunAfterFirstPaint(QWidget& widget, std::function<void()> work) {
    widget.installEventFilter(new FirstPaintWatcher(widget, std::move(work)));
}
