#include "frontend/qt/rk_glass_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "frontend/qt/rk_vista_panel.h"
#include "frontend/qt/window_fonts.h"
#include "look/glass_button_states.h"
#include "look/window_layout.h"

using look::ButtonState;

TrkGlassButton::TrkGlassButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(ui::CaptionFont());
}

QSize TrkGlassButton::sizeHint() const {
    return {look::layout::kLoadWidth, look::layout::kBarHeight};
}

ButtonState TrkGlassButton::VisualState() const {
    return isEnabled() ? state_ : ButtonState::Disabled;
}

// Repaints only when the look changes.
void TrkGlassButton::SetVisualState(ButtonState state) {
    if (state_ != state) {
        state_ = state;
        repaint();
    }
}

void TrkGlassButton::enterEvent(QEnterEvent* event) {
    SetVisualState(look::NextButtonState(look::PointerChange::Entered, {}));
    QAbstractButton::enterEvent(event);
}

void TrkGlassButton::leaveEvent(QEvent* event) {
    SetVisualState(look::NextButtonState(look::PointerChange::Left, {}));
    QAbstractButton::leaveEvent(event);
}

void TrkGlassButton::mouseMoveEvent(QMouseEvent* event) {
    // Held after a press, the button gets the moves from anywhere.
    SetVisualState(look::NextButtonState(
        look::PointerChange::Moved,
        {rect().contains(event->position().toPoint()), (event->buttons() & Qt::LeftButton) != 0}));
    QAbstractButton::mouseMoveEvent(event);
}

void TrkGlassButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        SetVisualState(look::NextButtonState(look::PointerChange::LeftPressed, {}));
    }
    QAbstractButton::mousePressEvent(event);
}

// After a click the normal look stays until the pointer moves again.
void TrkGlassButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        SetVisualState(look::NextButtonState(look::PointerChange::LeftReleased, {}));
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void TrkGlassButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        state_ = ButtonState::Normal;
        update();
    }
    QAbstractButton::changeEvent(event);
}

void TrkGlassButton::FillWithWhatLiesBeneath(look::PixelImage& pixels) {
    auto* panel = qobject_cast<TrkVistaPanel*>(parentWidget());
    if (panel == nullptr) {
        const QColor background = palette().color(backgroundRole());
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                pixels.Set(x, y, ui::FromQColor(background));
            }
        }
        return;
    }
    QImage beneath = ui::AsQImage(pixels);
    QPainter copy(&beneath);
    copy.drawImage(QPoint(0, 0), panel->Picture(), geometry());
}

void TrkGlassButton::DrawCaption(QImage& picture) const {
    QPainter painter(&picture);
    painter.setFont(font());
    const int shift = look::CaptionShift(VisualState());
    const QRect area =
        rect().adjusted(look_.caption_inset, 0, -look_.caption_inset, 0).translated(shift, shift);
    const QString caption = painter.fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    const int flags = Qt::AlignCenter;
    for (const look::HaloStroke& stroke : look::kCaptionHalo) {
        QColor halo = ui::ToQColor(look_.color_shadow);
        halo.setAlpha(stroke.alpha);
        painter.setPen(halo);
        painter.drawText(area.translated(stroke.dx, stroke.dy), flags, caption);
    }
    painter.setPen(ui::ToQColor(look::CaptionColour(VisualState(), look_)));
    painter.drawText(area, flags, caption);
}

void TrkGlassButton::paintEvent(QPaintEvent*) {
    look::PixelImage pixels(width(), height());
    FillWithWhatLiesBeneath(pixels);
    look::PaintButton(pixels, VisualState(), look_);
    QImage picture = ui::AsQImage(pixels);
    DrawCaption(picture);
    QPainter(this).drawImage(0, 0, picture);
}
