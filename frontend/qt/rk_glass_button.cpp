/*
 * A button painted entirely by itself, whose look follows a ButtonState that pointer events move
 * through look::NextButtonState. Each paint first copies the bar beneath from the parent
 * TrkVistaPanel, or fills the background colour where there is no such parent. It then paints the
 * face for the state, and lays a haloed caption built from a mask of Qt's rendering of the text.
 * When painting, a disabled button shows Disabled whatever its stored state. An enable change
 * resets the stored state to Normal.
 */
#include "frontend/qt/rk_glass_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "frontend/qt/rk_vista_panel.h"
#include "frontend/qt/window_fonts.h"
#include "look/glass_button_states.h"
#include "look/haloed_caption.h"
#include "look/window_layout.h"

using look::ButtonState;

TrkGlassButton::TrkGlassButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Moves arrive without a button held, so hover can follow the pointer.
    setMouseTracking(true);
    // Every pixel is painted in paintEvent, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(ui::CaptionFont());
}

QSize TrkGlassButton::sizeHint() const {
    return {look::layout::kLoadWidth, look::layout::kBarHeight};
}

int TrkGlassButton::WidthFor(int look_width) const {
    const QFontMetrics metrics(font());
    // The bounding box can be wider than the advance where glyphs overhang, so the larger is used.
    const int caption =
        std::max(metrics.horizontalAdvance(text()), metrics.boundingRect(text()).width());
    // A caption 80 wide with an inset of 10 and look_width 90 gives 100.
    return std::max(look_width, caption + 2 * look_.caption_inset);
}

ButtonState TrkGlassButton::VisualState() const {
    return isEnabled() ? state_ : ButtonState::Disabled;
}

// Repaints only when the look changes.
void TrkGlassButton::SetVisualState(ButtonState state) {
    if (state_ != state) {
        state_ = state;
        // repaint rather than update, so the new look appears before the event returns.
        repaint();
    }
}

void TrkGlassButton::enterEvent(QEnterEvent* event) {
    SetVisualState(look::NextButtonState(look::PointerChange::Entered, {}));
    QAbstractButton::enterEvent(event);
}

void TrkGlassButton::leaveEvent(QEvent* event) {
    SetVisualState(look::NextButtonState(look::PointerChange::Left, {}));
    QAbstractButton::leaveEvent(event);
}

void TrkGlassButton::mouseMoveEvent(QMouseEvent* event) {
    // Held after a press, the button gets the moves from anywhere.
    SetVisualState(look::NextButtonState(
        look::PointerChange::Moved,
        {rect().contains(event->position().toPoint()), (event->buttons() & Qt::LeftButton) != 0}));
    QAbstractButton::mouseMoveEvent(event);
}

void TrkGlassButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        SetVisualState(look::NextButtonState(look::PointerChange::LeftPressed, {}));
    }
    QAbstractButton::mousePressEvent(event);
}

// After a click the normal look stays until the pointer moves again.
void TrkGlassButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        SetVisualState(look::NextButtonState(look::PointerChange::LeftReleased, {}));
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void TrkGlassButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // Set directly with no repaint; update schedules one after the enable change.
        state_ = ButtonState::Normal;
        update();
    }
    QAbstractButton::changeEvent(event);
}

void TrkGlassButton::FillWithWhatLiesBeneath(look::PixelImage& pixels) {
    auto* panel = qobject_cast<TrkVistaPanel*>(parentWidget());
    if (panel == nullptr) {
        // Without a panel beneath, the button's background role colour stands in for the bar.
        pixels.Fill({0, 0, width(), height()}, ui::FromQColor(palette().color(backgroundRole())));
        return;
    }
    // Copies the panel's pixels at the button's position in the panel.
    look::CopyBarBeneath(panel->Pixels(), x(), y(), pixels);
}

// Where the letters are, as Qt draws them white on black, centred in the room between the insets
// and cut with an ellipsis when they do not fit.
look::CaptionCoverage TrkGlassButton::Coverage() const {
    QImage mask(size(), QImage::Format_RGB32);
    mask.fill(Qt::black);
    QPainter painter(&mask);
    painter.setFont(font());
    painter.setPen(Qt::white);
    const QRect area = rect().adjusted(look_.caption_inset, 0, -look_.caption_inset, 0);
    painter.drawText(area, Qt::AlignCenter,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
    painter.end();
    look::CaptionCoverage coverage{width(), height(), {}};
    coverage.values.reserve(static_cast<std::size_t>(width()) * height());
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            const QRgb pixel = mask.pixel(x, y);
            coverage.values.push_back(
                static_cast<std::uint8_t>((qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3));
        }
    }
    return coverage;
}

void TrkGlassButton::paintEvent(QPaintEvent*) {
    look::PixelImage pixels(width(), height());
    FillWithWhatLiesBeneath(pixels);
    const ButtonState state = VisualState();
    // The face is painted over the copied bar, then the caption over the face.
    look::PaintButton(pixels, state, look_);
    look::LayHaloedCaption(pixels, Coverage(), look::CaptionColour(state, look_),
                           look_.color_shadow, look::CaptionShift(state));
    QPainter(this).drawImage(0, 0, ui::AsQImage(pixels));
}
