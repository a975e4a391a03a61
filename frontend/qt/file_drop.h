#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

// Takes files dragged onto the watched widgets from a file manager (the X drag-and-drop protocol)
// and hands on their paths once the drop is over, so that the manager is not kept waiting while
// the editor shows its boxes. Drags of anything but local files, text onto the text area among
// them, are left to the widgets.
class FileDrop : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(const QStringList& paths)>;

    FileDrop(QObject* parent, Handler handler);

    void Watch(QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
};
