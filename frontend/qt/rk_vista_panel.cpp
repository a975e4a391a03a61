/*
 * Converts colours and pixel images to Qt types. It also gives TrkVistaPanel a cached picture of
 * the bar, painted again on the first request after a resize or when its size differs.
 */
#include "frontend/qt/rk_vista_panel.h"

#include <QPainter>

namespace ui {

QColor ToQColor(look::Rgb colour) { return {colour.r, colour.g, colour.b}; }

look::Rgb FromQColor(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

QImage AsQImage(look::PixelImage& image) {
    // No copy: the rows are width times 4 bytes of the image's own storage, read as RGB32.
    return {reinterpret_cast<uchar*>(image.data()), image.width(), image.height(),
            image.width() * 4, QImage::Format_RGB32};
}

}  // namespace ui

TrkVistaPanel::TrkVistaPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const look::PixelImage& TrkVistaPanel::Pixels() {
    if (!pixels_ || pixels_->width() != width() || pixels_->height() != height()) {
        pixels_.emplace(width(), height());
        look::PaintPanel(*pixels_, look_);
        // picture_ wraps the new pixels, so it is set each time they are replaced.
        picture_ = ui::AsQImage(*pixels_);
    }
    return *pixels_;
}

const QImage& TrkVistaPanel::Picture() {
    Pixels();
    return picture_;
}

void TrkVistaPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Picture());
}

// The tint spans the bar's whole width, so a new width means a new picture.
void TrkVistaPanel::resizeEvent(QResizeEvent*) {
    // The picture is dropped before the pixels it shares, so it never points at freed storage.
    picture_ = QImage();
    pixels_.reset();
}
