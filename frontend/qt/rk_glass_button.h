#pragma once

#include <QAbstractButton>
#include <QColor>

#include "look/glass_paint.h"

// A flat push button for the mouse only: its caption over the bar until the pointer moves over
// it, then a translucent glossy face with a soft outline. It never takes the keyboard focus, so
// clicking it leaves the focus where it was, and the window's style never reaches it.
class TrkGlassButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QColor ColorDown READ ColorDown WRITE setColorDown)
    Q_PROPERTY(QColor ColorFrame READ ColorFrame WRITE setColorFrame)
    Q_PROPERTY(bool Glossy READ Glossy WRITE setGlossy)
    Q_PROPERTY(int GlossyLevel READ GlossyLevel WRITE setGlossyLevel)
    Q_PROPERTY(bool Flat READ Flat WRITE setFlat)
    Q_PROPERTY(TextAlignment TextAlign READ TextAlign WRITE setTextAlign)
    Q_PROPERTY(ShadowStyles ShadowStyle READ ShadowStyle WRITE setShadowStyle)
    Q_PROPERTY(QColor ColorShadow READ ColorShadow WRITE setColorShadow)
    Q_PROPERTY(QColor ColorDisabled READ ColorDisabled WRITE setColorDisabled)
    Q_PROPERTY(int ImageOffset READ ImageOffset WRITE setImageOffset)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)

public:
    enum TextAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TextAlignment)
    enum ShadowStyles { ssNone, ssShadow, ssGlow };
    Q_ENUM(ShadowStyles)

    explicit TrkGlassButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    look::ButtonState VisualState() const;

    QColor Color() const;
    QColor ColorDown() const;
    QColor ColorFrame() const;
    bool Glossy() const { return look_.glossy; }
    int GlossyLevel() const { return look_.glossy_level; }
    bool Flat() const { return look_.flat; }
    TextAlignment TextAlign() const { return text_align_; }
    ShadowStyles ShadowStyle() const { return shadow_style_; }
    QColor ColorShadow() const;
    QColor ColorDisabled() const;
    int ImageOffset() const { return look_.image_offset; }
    QColor FontColor() const;
    void setColor(const QColor& colour);
    void setColorDown(const QColor& colour);
    void setColorFrame(const QColor& colour);
    void setGlossy(bool glossy);
    void setGlossyLevel(int level);
    void setFlat(bool flat);
    void setTextAlign(TextAlignment alignment);
    void setShadowStyle(ShadowStyles style);
    void setColorShadow(const QColor& colour);
    void setColorDisabled(const QColor& colour);
    void setImageOffset(int offset);
    void setFontColor(const QColor& colour);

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
    void DrawCaption(QImage& picture) const;

    look::ButtonLook look_;
    look::ButtonState state_ = look::ButtonState::Normal;
    TextAlignment text_align_ = taCenter;
    ShadowStyles shadow_style_ = ssGlow;
};
