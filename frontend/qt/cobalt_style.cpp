/*
 * A Qt proxy style over Fusion that sets the palette's colours from the look's palette and paints
 * three things itself: the scroll area frame, the vertical scroll bar and the push button panels.
 * Each of these draws renders a look::PixelImage the size of the option's rect and draws it at the
 * rect's top-left through ui::AsQImage. Anything it does not match goes to the Fusion base. The
 * frame width and scroll bar extent that pixelMetric reports set the room Qt leaves, and the
 * pictures fill that room. polish(QWidget*) turns on hover so that State_MouseOver reaches
 * PushButtonState and the scroll bar thumb.
 */
#include "frontend/qt/cobalt_style.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

#include "frontend/qt/rk_vista_panel.h"
#include "look/push_button_paint.h"
#include "look/scroll_bar_paint.h"
#include "look/text_area_frame.h"
#include "look/window_layout.h"

namespace {

// PaintTextAreaFrame is given this line width, while PM_DefaultFrameWidth reserves kFrameWidth on
// each side of a scroll area's viewport.
constexpr int kFrameLine = look::layout::kTextAreaBorderLine;
constexpr int kFrameWidth = 2 * kFrameLine;
// Room beside a push button's caption: its two-line border and a little air.
constexpr int kPushButtonPadding = 16;
// Room above and below it, for a caption whose letters are taller than the look's font.
constexpr int kPushButtonVerticalPadding = 8;

// While the left mouse button holds a push button, Qt keeps it under the mouse until the release,
// wherever the pointer went; its being down then tells whether the pointer is over it.
look::PushButtonState PushButtonState(const QStyleOption& option) {
    const bool pressed = option.state & QStyle::State_Sunken;
    const bool held = QGuiApplication::mouseButtons() & Qt::LeftButton;
    // Hover counts only while this button is down or no left button is held, so a press begun
    // elsewhere that drags across shows no hover. For example, MouseOver set, Sunken clear and the
    // left button held gives hovered false.
    return {(option.state & QStyle::State_Enabled) != 0,
            (option.state & QStyle::State_MouseOver) != 0 && (pressed || !held), pressed,
            (option.state & QStyle::State_HasFocus) != 0};
}

}  // namespace

// QProxyStyle takes ownership of the Fusion style it is given, which draws everything not
// overridden here.
CobaltXEMediaStyle::CobaltXEMediaStyle(look::Palette palette)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), palette_(std::move(palette)) {}

// Starts from Fusion's palette and overwrites only the roles below, for the Active and Inactive
// groups.
QPalette CobaltXEMediaStyle::standardPalette() const {
    QPalette palette = QProxyStyle::standardPalette();
    const QColor window = ui::ToQColor(palette_.window);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, ui::ToQColor(palette_.text));
        palette.setColor(group, QPalette::Base, ui::ToQColor(palette_.text_area.background));
        palette.setColor(group, QPalette::Text, ui::ToQColor(palette_.text_area.text));
        // Button takes one colour of the push button's normal face, for whatever Qt still paints
        // with that role.
        palette.setColor(group, QPalette::Button,
                         ui::ToQColor(palette_.push_button.normal.upper.bottom));
        palette.setColor(group, QPalette::ButtonText, ui::ToQColor(palette_.push_button.caption));
    }
    // The Disabled group sets only Window, Base and ButtonText; its other roles keep Fusion's
    // disabled colours.
    palette.setColor(QPalette::Disabled, QPalette::Window, window);
    palette.setColor(QPalette::Disabled, QPalette::Base,
                     ui::ToQColor(palette_.text_area.background));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                     ui::ToQColor(palette_.push_button.caption_disabled));
    return palette;
}

// Whatever palette Qt passes in is discarded and replaced by standardPalette().
void CobaltXEMediaStyle::polish(QPalette& palette) { palette = standardPalette(); }

// Scroll bars and push buttons change their look under the pointer.
void CobaltXEMediaStyle::polish(QWidget* widget) {
    // Fusion's own polishing runs first; the hover attribute is added on top of it.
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
            // Only scroll areas get the look's frame width; any other frame keeps Fusion's.
            return qobject_cast<const QAbstractScrollArea*>(widget) != nullptr
                       ? kFrameWidth
                       : QProxyStyle::pixelMetric(metric, option, widget);
        case PM_ScrollBarExtent:
            // Returned for every scroll bar, horizontal ones included, though only vertical bars
            // are painted by the look.
            return look::layout::kScrollBarWidth;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

// The push button has the look's size, wider or taller only for a caption that needs it.
QSize CobaltXEMediaStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                           const QSize& contents, const QWidget* widget) const {
    if (type == CT_PushButton) {
        // A caption 100 by 14 pixels gives at least 116 by 22, or the look's button size where
        // that is larger.
        return {std::max(look::layout::kBoxButtonWidth, contents.width() + kPushButtonPadding),
                std::max(look::layout::kBoxButtonHeight,
                         contents.height() + kPushButtonVerticalPadding)};
    }
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

int CobaltXEMediaStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                  QStyleHintReturn* returned) const {
    // Buttons in dialog button boxes are drawn without icons.
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returned);
}

// The look's picture of the whole frame; the text area's viewport covers its inside.
void CobaltXEMediaStyle::DrawTextAreaFrame(const QRect& rect, QPainter* painter) const {
    look::PixelImage pixels(rect.width(), rect.height());
    look::PaintTextAreaFrame(pixels, kFrameLine, palette_);
    // The QImage shares the pixels, which live until the end of this function, after drawImage has
    // used them.
    painter->drawImage(rect.topLeft(), ui::AsQImage(pixels));
}

void CobaltXEMediaStyle::DrawPushButtonPanel(const QStyleOption* option, QPainter* painter) const {
    // The state is read from the option alone, not from the widget.
    const look::PushButtonState state = PushButtonState(*option);
    look::PixelImage pixels(option->rect.width(), option->rect.height());
    look::PaintPushButton(pixels, state, palette_);
    painter->drawImage(option->rect.topLeft(), ui::AsQImage(pixels));
}

void CobaltXEMediaStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const {
    switch (element) {
        case PE_PanelButtonCommand:
            // The look's picture replaces Fusion's panel entirely.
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
    // Only a scroll area's frame is drawn by the look; other shaped frames go to Fusion.
    if (element == CE_ShapedFrame && qobject_cast<const QAbstractScrollArea*>(widget) != nullptr) {
        DrawTextAreaFrame(option->rect, painter);
        return;
    }
    if (element == CE_PushButtonLabel) {
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            // A copy, so the caption colour set below does not change the caller's option.
            QStyleOptionButton label = *button;
            label.palette.setColor(QPalette::ButtonText, ui::ToQColor(look::PushButtonCaptionColour(
                                                             PushButtonState(*option), palette_)));
            QProxyStyle::drawControl(element, &label, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void CobaltXEMediaStyle::DrawScrollBar(const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const {
    // Like the Windows bar it stands for: no thumb while there is nothing to scroll.
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // An empty range has no thumb: minimum 0 and maximum 0 gives scrolls false.
    const bool scrolls = bar != nullptr && bar->maximum > bar->minimum;
    // Asked through proxy() so that any override of the slider's geometry is used; Fusion places
    // the thumb.
    const QRect slider = proxy()->subControlRect(CC_ScrollBar, option, SC_ScrollBarSlider, widget);
    std::optional<look::ThumbSpan> thumb;
    // A disabled bar, or one whose slider rect is invalid, is painted without a thumb.
    if (scrolls && slider.isValid() && option->state & State_Enabled) {
        const bool hovered =
            option->state & State_MouseOver && option->activeSubControls & SC_ScrollBarSlider;
        // The span is measured from the bar's top, end exclusive, because QRect's bottom is
        // inclusive. For example, bar top 10 and slider rows 30 to 49 give the span 20 to 40.
        thumb = look::ThumbSpan{slider.top() - option->rect.top(),
                                slider.bottom() + 1 - option->rect.top(), hovered};
    }
    look::PixelImage pixels(option->rect.width(), option->rect.height());
    look::PaintScrollBar(pixels, thumb, palette_);
    painter->drawImage(option->rect.topLeft(), ui::AsQImage(pixels));
}

void CobaltXEMediaStyle::drawComplexControl(ComplexControl control,
                                            const QStyleOptionComplex* option, QPainter* painter,
                                            const QWidget* widget) const {
    // The text area has no horizontal scroll bar; any other keeps the platform's look.
    if (control == CC_ScrollBar && !(option->state & State_Horizontal)) {
        DrawScrollBar(option, painter, widget);
        return;
    }
    // Horizontal scroll bars and every other complex control keep Fusion's drawing.
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}
