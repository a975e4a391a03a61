#include "frontend/qt/rk_vista_panel.h"

#include <QPainter>

namespace ui {

QColor ToQColor(look::Rgb colour) { return {colour.r, colour.g, colour.b}; }

look::Rgb FromQColor(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

QImage AsQImage(look::PixelImage& image) {
    return {reinterpret_cast<uchar*>(image.data()), image.width(), image.height(),
            image.width() * 4, QImage::Format_RGB32};
}

}  // namespace ui

using ui::FromQColor;
using ui::ToQColor;

TrkVistaPanel::TrkVistaPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor TrkVistaPanel::Color1() const { return ToQColor(look_.color1); }
QColor TrkVistaPanel::Color2() const { return ToQColor(look_.color2); }
QColor TrkVistaPanel::Color3() const { return ToQColor(look_.color3); }
QColor TrkVistaPanel::Color4() const { return ToQColor(look_.color4); }
QColor TrkVistaPanel::ColorFrame() const { return ToQColor(look_.color_frame); }
QColor TrkVistaPanel::BottomColor() const { return ToQColor(look_.bottom_color); }

void TrkVistaPanel::setColor1(const QColor& colour) { Change(look_.color1, colour); }
void TrkVistaPanel::setColor2(const QColor& colour) { Change(look_.color2, colour); }
void TrkVistaPanel::setColor3(const QColor& colour) { Change(look_.color3, colour); }
void TrkVistaPanel::setColor4(const QColor& colour) { Change(look_.color4, colour); }
void TrkVistaPanel::setColorFrame(const QColor& colour) { Change(look_.color_frame, colour); }
void TrkVistaPanel::setBottomColor(const QColor& colour) { Change(look_.bottom_color, colour); }

void TrkVistaPanel::setCenter(bool center) {
    look_.center = center;
    Repaint();
}

void TrkVistaPanel::setBottomLine(bool bottom_line) {
    look_.bottom_line = bottom_line;
    Repaint();
}

void TrkVistaPanel::Change(look::Rgb& setting, const QColor& colour) {
    setting = FromQColor(colour);
    Repaint();
}

// Any setting changes the whole picture.
void TrkVistaPanel::Repaint() {
    picture_ = QImage();
    update();
}

const QImage& TrkVistaPanel::Picture() {
    if (picture_.size() != size()) {
        look::PixelImage pixels(width(), height());
        look::PaintPanel(pixels, look_);
        picture_ = ui::AsQImage(pixels).copy();
    }
    return picture_;
}

void TrkVistaPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Picture());
}

// The tint spans the bar's whole width, so a new width means a new picture.
void TrkVistaPanel::resizeEvent(QResizeEvent*) { picture_ = QImage(); }
