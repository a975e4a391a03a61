/*
 * Fills every pixel with mid grey, which the opaque-paint attribute relies on so Qt skips erasing
 * the background.
 */
#include "ui/rk_vista_panel.h"

#include <QPainter>

TrkVistaPanel::TrkVistaPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TrkVistaPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
}
