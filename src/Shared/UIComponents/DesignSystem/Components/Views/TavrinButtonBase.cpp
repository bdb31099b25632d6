/*
 * Turns toolkit events and signals into the look and behaviour that the button faces share.
 * Pointer events set the hover amount, press and release drive the pressed look, and a change in
 * the view environment asks for a new size and a repaint. paintEvent() has the subclass draw its
 * face through paintFace() and adds the focus ring on top, while faceShape() supplies one outline
 * for both the ring and the clicks.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonBase.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinPressStyle.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QKeyEvent>
#include <QPainter>

// The class declares frameClock_ before hover_ and press_, and it must stay there: both take the
// clock as they are constructed.
TavrinButtonBase::TavrinButtonBase(Style style, HoverMotion hoverMotion, QWidget* parent)
    : ControlButton(parent), style_(style), hoverMotion_(hoverMotion), frameClock_(this), hover_(frameClock_),
      press_(frameClock_) {
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_TranslucentBackground);
    // Tab reaches the button; a click does not take focus away from a text
    // field the user is typing in.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a button without an action lets the click
        // pass.
        if (action_) {
            // The action may replace it (or delete this button): run a copy.
            auto action = action_;
            action();
        }
    });
    if (style_ == Style::pressable) {
        connect(this, &QAbstractButton::pressed, this, [this] { press_.setPressed(true); });
        connect(this, &QAbstractButton::released, this, [this] { press_.setPressed(false); });
    }
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { refresh(); });
}

TavrinButtonBase::~TavrinButtonBase() = default;

void TavrinButtonBase::setAction(Action action) {
    action_ = std::move(action);
}

TavrinTheme TavrinButtonBase::theme() const {
    return ViewEnvironment::theme(this);
}
TavrinAccentRole TavrinButtonBase::accentRole() const {
    return ViewEnvironment::accentRole(this);
}
bool TavrinButtonBase::isWindowContext() const {
    return ViewEnvironment::isWindow(this);
}
double TavrinButtonBase::textScale() const {
    return ViewEnvironment::textScale(this);
}

TavrinRGB TavrinButtonBase::focusRingColor() const {
    return theme().accent();
}

void TavrinButtonBase::refresh() {
    // A repaint alone would keep the old size; this makes the parent layout read sizeHint() again.
    updateGeometry();
    update();
}

// isHovered() looks at the target and hoverAmount() at the value, so the flag need not wait for
// the animation.
void TavrinButtonBase::setHovered(bool hovered) {
    const double to = hovered ? 1 : 0;
    if (hoverMotion_ == HoverMotion::immediate) {
        hover_.jumpTo(to);
    } else {
        hover_.animateTo(to, ViewTiming::reducesMotion() ? TavrinMotion::reduced() : TavrinMotion::hover());
    }
    update();
}

bool TavrinButtonBase::event(QEvent* event) {
    // Handled before the toolkit's filtering: a disabled button still
    // follows the pointer (its border shows it), it just ignores clicks.
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::HoverEnter:
        setHovered(true);
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        setHovered(false);
        break;
    case QEvent::EnabledChange:
        if (!isEnabled()) {
            // A button disabled while held gets no released signal, so the pressed look is let go
            // here.
            press_.setPressed(false);
        }
        update();
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void TavrinButtonBase::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF bounds(rect());
    const auto drawFace = [this, &bounds](QPainter& face) { paintFace(face, bounds); };
    if (style_ == Style::pressable) {
        press_.paint(painter, bounds, drawFace);
    } else {
        drawFace(painter);
    }
    if (hasFocus()) {
        // A desktop user moving with Tab must see where they are.
        QPen pen(toQColor(focusRingColor()));
        // The pen is centred on a path 1 inside the edge, so a width of 2 just reaches it: on a
        // button 100 wide the path is 98 wide and the ring spans the full 100.
        pen.setWidthF(2);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(faceShape(bounds.adjusted(1, 1, -1, -1)));
    }
}

bool TavrinButtonBase::hitButton(const QPoint& pos) const {
    return faceShape(QRectF(rect())).contains(QPointF(pos));
}
