#pragma once

#include <QAbstractButton>

#include "look/glass_paint.h"
#include "look/haloed_caption.h"

// A flat push button for the mouse only: its caption over the bar until the pointer moves over
// it, then a translucent glossy face with a soft outline. It never takes the keyboard focus, so
// clicking it leaves the focus where it was, and the window's style never reaches it.
class TrkGlassButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit TrkGlassButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // `look_width`, or wider where the caption would not fit between the insets.
    int WidthFor(int look_width) const;
    look::ButtonState VisualState() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetVisualState(look::ButtonState state);
    void FillWithWhatLiesBeneath(look::PixelImage& pixels);
    look::CaptionCoverage Coverage() const;

    look::ButtonLook look_;
    look::ButtonState state_ = look::ButtonState::Normal;
};
