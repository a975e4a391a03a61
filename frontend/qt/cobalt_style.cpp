#include "frontend/qt/cobalt_style.h"

#include <QAbstractScrollArea>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

constexpr int kFrameWidth = 2;
constexpr int kScrollBarExtent = 17;

void FillVertically(QPainter* painter, const QRect& rect, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter->fillRect(rect, gradient);
}

}  // namespace

CobaltXEMediaStyle::CobaltXEMediaStyle(editor::Palette palette)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), palette_(std::move(palette)) {}

// "textArea/background" and the like, as the palette nests them.
QColor CobaltXEMediaStyle::Colour(const QString& path) const {
    const editor::glass::Rgb colour = palette_.Colour(path.toStdString());
    return {colour.r, colour.g, colour.b};
}

QPalette CobaltXEMediaStyle::standardPalette() const {
    QPalette palette = QProxyStyle::standardPalette();
    const QColor window = Colour(QStringLiteral("window"));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, Colour(QStringLiteral("text")));
        palette.setColor(group, QPalette::Base, Colour(QStringLiteral("textArea/background")));
        palette.setColor(group, QPalette::Text, Colour(QStringLiteral("textArea/text")));
        palette.setColor(group, QPalette::Button,
                         Colour(QStringLiteral("pushButton/normal/upperBottom")));
        palette.setColor(group, QPalette::ButtonText, Colour(QStringLiteral("pushButton/caption")));
    }
    palette.setColor(QPalette::Disabled, QPalette::Window, window);
    palette.setColor(QPalette::Disabled, QPalette::Base,
                     Colour(QStringLiteral("textArea/background")));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                     Colour(QStringLiteral("pushButton/captionDisabled")));
    return palette;
}

void CobaltXEMediaStyle::polish(QPalette& palette) { palette = standardPalette(); }

// Scroll bars and push buttons change their look under the pointer.
void CobaltXEMediaStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (qobject_cast<QScrollBar*>(widget) != nullptr ||
        qobject_cast<QPushButton*>(widget) != nullptr) {
        widget->setAttribute(Qt::WA_Hover);
    }
}

int CobaltXEMediaStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                    const QWidget* widget) const {
    switch (metric) {
        case PM_DefaultFrameWidth:
            return qobject_cast<const QAbstractScrollArea*>(widget) != nullptr
                       ? kFrameWidth
                       : QProxyStyle::pixelMetric(metric, option, widget);
        case PM_ScrollBarExtent:
            return kScrollBarExtent;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int CobaltXEMediaStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                  QStyleHintReturn* returned) const {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returned);
}

void CobaltXEMediaStyle::DrawTextAreaFrame(const QRect& rect, QPainter* painter) const {
    painter->save();
    painter->setPen(Colour(QStringLiteral("textArea/borderOuter")));
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->setPen(Colour(QStringLiteral("textArea/borderInner")));
    painter->drawRect(rect.adjusted(1, 1, -2, -2));
    painter->restore();
}

void CobaltXEMediaStyle::DrawPushButtonPanel(const QStyleOption* option, QPainter* painter) const {
    const bool hovered = option->state & State_MouseOver && option->state & State_Enabled;
    const QString look =
        hovered ? QStringLiteral("pushButton/hovered/") : QStringLiteral("pushButton/normal/");
    const QRect face = option->rect.adjusted(2, 2, -2, -2);
    const QRect upper(face.left(), face.top(), face.width(), face.height() / 2);
    const QRect lower(face.left(), upper.bottom() + 1, face.width(),
                      face.height() - upper.height());
    FillVertically(painter, upper, Colour(look + QStringLiteral("upperTop")),
                   Colour(look + QStringLiteral("upperBottom")));
    FillVertically(painter, lower, Colour(look + QStringLiteral("lowerTop")),
                   Colour(look + QStringLiteral("lowerBottom")));
    painter->save();
    painter->setPen(Colour(QStringLiteral("pushButton/borderOuter")));
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->setPen(Colour(QStringLiteral("pushButton/borderInner")));
    painter->drawRect(option->rect.adjusted(1, 1, -2, -2));
    painter->restore();
}

void CobaltXEMediaStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const {
    switch (element) {
        case PE_PanelButtonCommand:
            DrawPushButtonPanel(option, painter);
            return;
        case PE_FrameFocusRect:
            if (qobject_cast<const QPushButton*>(widget) != nullptr) {
                return;  // the caption's brighter colour shows the focus
            }
            break;
        default:
            break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void CobaltXEMediaStyle::drawControl(ControlElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    if (element == CE_ShapedFrame && qobject_cast<const QAbstractScrollArea*>(widget) != nullptr) {
        DrawTextAreaFrame(option->rect, painter);
        return;
    }
    if (element == CE_PushButtonLabel) {
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            QStyleOptionButton label = *button;
            const bool active = option->state & (State_MouseOver | State_Sunken | State_HasFocus);
            const QColor caption = !(option->state & State_Enabled)
                                       ? Colour(QStringLiteral("pushButton/captionDisabled"))
                                   : active ? Colour(QStringLiteral("pushButton/captionActive"))
                                            : Colour(QStringLiteral("pushButton/caption"));
            label.palette.setColor(QPalette::ButtonText, caption);
            QProxyStyle::drawControl(element, &label, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void CobaltXEMediaStyle::DrawArrowButton(const QRect& rect, bool up, QPainter* painter) const {
    painter->fillRect(rect, Colour(QStringLiteral("scrollBar/track")));
    const QPointF centre = QRectF(rect).center();
    const qreal half = rect.width() / 4.0;
    const qreal direction = up ? -1 : 1;
    QPainterPath triangle;
    triangle.moveTo(centre.x() - half, centre.y() - direction * half / 2);
    triangle.lineTo(centre.x() + half, centre.y() - direction * half / 2);
    triangle.lineTo(centre.x(), centre.y() + direction * half / 2);
    triangle.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(triangle, Colour(QStringLiteral("scrollBar/arrow")));
    painter->restore();
}

void CobaltXEMediaStyle::DrawThumb(const QRect& rect, bool hovered, QPainter* painter) const {
    const QString look =
        hovered ? QStringLiteral("scrollBar/thumbHovered/") : QStringLiteral("scrollBar/thumb/");
    const QRect inside = rect.adjusted(1, 1, -1, -1);
    const QRect left(inside.left(), inside.top(), inside.width() / 2, inside.height());
    const QRect right(left.right() + 1, inside.top(), inside.width() - left.width(),
                      inside.height());
    FillVertically(painter, left, Colour(look + QStringLiteral("leftTop")),
                   Colour(look + QStringLiteral("leftBottom")));
    FillVertically(painter, right, Colour(look + QStringLiteral("rightTop")),
                   Colour(look + QStringLiteral("rightBottom")));
    painter->save();
    painter->setPen(Colour(look + QStringLiteral("outline")));
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void CobaltXEMediaStyle::DrawScrollBar(const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const {
    painter->fillRect(option->rect, Colour(QStringLiteral("scrollBar/track")));
    const auto part = [&](SubControl control) {
        return proxy()->subControlRect(CC_ScrollBar, option, control, widget);
    };
    DrawArrowButton(part(SC_ScrollBarSubLine), true, painter);
    DrawArrowButton(part(SC_ScrollBarAddLine), false, painter);
    // Like the Windows bar it stands for: no thumb while there is nothing to scroll.
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const bool scrolls = bar != nullptr && bar->maximum > bar->minimum;
    const QRect slider = part(SC_ScrollBarSlider);
    if (scrolls && slider.isValid() && option->state & State_Enabled) {
        const bool hovered =
            option->state & State_MouseOver && option->activeSubControls & SC_ScrollBarSlider;
        DrawThumb(slider, hovered, painter);
    }
}

void CobaltXEMediaStyle::drawComplexControl(ComplexControl control,
                                            const QStyleOptionComplex* option, QPainter* painter,
                                            const QWidget* widget) const {
    // The text area has no horizontal scroll bar; any other keeps the platform's look.
    if (control == CC_ScrollBar && !(option->state & State_Horizontal)) {
        DrawScrollBar(option, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}
