/*
 * Draws only the caption, with no frame or background: white when enabled, light grey otherwise.
 */
#include "ui/rk_glass_button.h"

#include <QPainter>

TrkGlassButton::TrkGlassButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
}

QSize TrkGlassButton::sizeHint() const { return {57, 27}; }

void TrkGlassButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(isEnabled() ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xC0, 0xC0, 0xC0));
    const int shift = isDown() ? 1 : 0;
    // While pressed, the text moves one pixel right and down; the width minus 8 matches the
    // 4-pixel margin on each side.
    painter.drawText(rect().adjusted(4 + shift, shift, -4 + shift, shift), Qt::AlignCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, width() - 8));
}
