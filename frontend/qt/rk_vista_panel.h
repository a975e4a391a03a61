#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <optional>

#include "look/glass_paint.h"

// The bar above the text area: grey glass with a tint running across its width, inside a thin
// frame. It paints every pixel itself, off the screen, and puts the picture up in one piece; the
// window's style never reaches it.
class TrkVistaPanel : public QWidget {
    Q_OBJECT

public:
    explicit TrkVistaPanel(QWidget* parent = nullptr);

    // The bar's own picture at its current size, for what is drawn over it.
    const QImage& Picture();
    const look::PixelImage& Pixels();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    look::PanelLook look_;
    std::optional<look::PixelImage> pixels_;
    QImage picture_;  // shares the pixels
};

namespace ui {

QColor ToQColor(look::Rgb colour);
look::Rgb FromQColor(const QColor& colour);

// The picture shares the image's pixels; it lives no longer than the image.
QImage AsQImage(look::PixelImage& image);

}  // namespace ui
