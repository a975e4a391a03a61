#pragma once

#include <QAbstractButton>

// A flat push button for the mouse only: it never takes the keyboard focus, so clicking it leaves
// the focus where it was.
class TrkGlassButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit TrkGlassButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
