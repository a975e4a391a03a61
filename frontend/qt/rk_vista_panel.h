#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include "look/glass_paint.h"

// The bar above the text area: grey glass with a tint running across its width, inside a thin
// frame. It paints every pixel itself, off the screen, and puts the picture up in one piece; the
// window's style never reaches it.
class TrkVistaPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor Color1 READ Color1 WRITE setColor1)
    Q_PROPERTY(QColor Color2 READ Color2 WRITE setColor2)
    Q_PROPERTY(QColor Color3 READ Color3 WRITE setColor3)
    Q_PROPERTY(QColor Color4 READ Color4 WRITE setColor4)
    Q_PROPERTY(bool Center READ Center WRITE setCenter)
    Q_PROPERTY(QColor ColorFrame READ ColorFrame WRITE setColorFrame)
    Q_PROPERTY(bool BottomLine READ BottomLine WRITE setBottomLine)
    Q_PROPERTY(QColor BottomColor READ BottomColor WRITE setBottomColor)

public:
    explicit TrkVistaPanel(QWidget* parent = nullptr);

    QColor Color1() const;
    QColor Color2() const;
    QColor Color3() const;
    QColor Color4() const;
    bool Center() const { return look_.center; }
    QColor ColorFrame() const;
    bool BottomLine() const { return look_.bottom_line; }
    QColor BottomColor() const;
    void setColor1(const QColor& colour);
    void setColor2(const QColor& colour);
    void setColor3(const QColor& colour);
    void setColor4(const QColor& colour);
    void setCenter(bool center);
    void setColorFrame(const QColor& colour);
    void setBottomLine(bool bottom_line);
    void setBottomColor(const QColor& colour);

    // The bar's own picture at its current size, for what is drawn over it.
    const QImage& Picture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Change(look::Rgb& setting, const QColor& colour);
    void Repaint();

    look::PanelLook look_;
    QImage picture_;
};

namespace ui {

QColor ToQColor(look::Rgb colour);
look::Rgb FromQColor(const QColor& colour);

// The picture shares the image's pixels; it lives no longer than the image.
QImage AsQImage(look::PixelImage& image);

}  // namespace ui
