#pragma once

#include <QColor>
#include <QProxyStyle>

#include "look/palette.h"

// "Cobalt XEMedia": a dark style for the window background, the text area with its border and
// scroll bar, and the message boxes with their push buttons. Its colours come from the palette
// in the program's resources, the pictures of its controls from the look; it puts them where Qt
// asks. Everything else it leaves to the platform's look.
class CobaltXEMediaStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Unknown or missing colours read as black.
    explicit CobaltXEMediaStyle(look::Palette palette);

    QPalette standardPalette() const override;
    void polish(QPalette& palette) override;
    void polish(QWidget* widget) override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

private:
    void DrawTextAreaFrame(const QRect& rect, QPainter* painter) const;
    void DrawScrollBar(const QStyleOptionComplex* option, QPainter* painter,
                       const QWidget* widget) const;
    void DrawPushButtonPanel(const QStyleOption* option, QPainter* painter) const;

    look::Palette palette_;
};
