/*
 * Turns the wheel events of one window into ScrollEvents and offers them to the subscribed
 * handlers before a widget sees them. handlers_ is given install() and uninstall(), which put the
 * event filter on the widget's QWindow and take it off. eventFilter() passes each wheel event to
 * translate(), which keeps the momentum state in inMomentum_ from one event to the next.
 */
#include "Platform/Linux/Qt/QtScrollWheelMonitor.h"

#include "Platform/Linux/Qt/QtScreenCoordinates.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// Qt reports wheels in eighths of a degree, 120 to a notch; a notch is one line.
constexpr double kAngleUnitsPerLine = 120.0;

// Alt maps to option and Meta to command; Qt's other modifiers, such as the keypad one, are
// dropped.
std::uint32_t modifierBits(Qt::KeyboardModifiers modifiers) {
    std::uint32_t bits = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        bits |= static_cast<std::uint32_t>(KeyModifier::shift);
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        bits |= static_cast<std::uint32_t>(KeyModifier::control);
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        bits |= static_cast<std::uint32_t>(KeyModifier::option);
    }
    if (modifiers.testFlag(Qt::MetaModifier)) {
        bits |= static_cast<std::uint32_t>(KeyModifier::command);
    }
    return bits;
}

// Each widget is tested before the stop at `top`, so `top` itself counts if it is a scroll area,
// but nothing above it does.
bool liesInScrollArea(QWidget* widget, const QWidget& top) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<QAbstractScrollArea*>(w) != nullptr) {
            return true;
        }
        if (w == &top) {
            break;
        }
    }
    return false;
}

} // namespace

// The id is the widget's address, taken once, so it stays the same after the widget is gone and
// when Qt recreates the window.
QtScrollWheelMonitor::QtScrollWheelMonitor(QWidget& window)
    : widget_(&window), windowID_(reinterpret_cast<std::uintptr_t>(&window)) {}

QtScrollWheelMonitor::~QtScrollWheelMonitor() {
    uninstall();
}

Subscription QtScrollWheelMonitor::monitorScrollWheel(Handler handler) {
    return handlers_.subscribe(std::move(handler));
}

bool QtScrollWheelMonitor::install() {
    // filtered_ is a QPointer and becomes null when its window is destroyed, which lets a later
    // call filter the new one.
    if (filtered_ || !widget_) {
        return true;
    }
    // The window sees every wheel event once, before it picks the child widget;
    // filters on the widget itself would only see what children pass up.
    if (widget_->windowHandle() == nullptr) {
        // Asking for the id makes Qt create the native window, and with it the QWindow to filter.
        widget_->winId();
    }
    filtered_ = widget_->windowHandle();
    if (filtered_) {
        filtered_->installEventFilter(this);
    }
    return true;
}

void QtScrollWheelMonitor::uninstall() {
    if (filtered_) {
        filtered_->removeEventFilter(this);
    }
    filtered_ = nullptr;
    // Otherwise the first momentum event after a new install could pass for the middle of an old
    // coast.
    inMomentum_ = false;
}

ScrollEvent QtScrollWheelMonitor::translate(const QWheelEvent& event, QWidget& window, std::uint64_t windowID,
                                            bool& inMomentum) {
    ScrollEvent e;
    const QPoint pixels = event.pixelDelta();
    if (!pixels.isNull()) {
        e.hasPreciseScrollingDeltas = true;
        e.scrollingDeltaX = pixels.x();
        e.scrollingDeltaY = pixels.y();
    } else {
        // Without pixel deltas the angle is turned into lines: 60 units, half a notch, give 0.5.
        e.scrollingDeltaX = event.angleDelta().x() / kAngleUnitsPerLine;
        e.scrollingDeltaY = event.angleDelta().y() / kAngleUnitsPerLine;
    }
    // Qt folds the coasting after a touchpad swipe into the phase; the system
    // keeps it apart, ending with the end that follows it.
    switch (event.phase()) {
    case Qt::NoScrollPhase:
        break;
    case Qt::ScrollBegin:
        // A new touch also closes a coast whose end never came.
        inMomentum = false;
        e.phase = ScrollPhase::began;
        break;
    case Qt::ScrollUpdate:
        e.phase = ScrollPhase::changed;
        break;
    case Qt::ScrollMomentum:
        // Begin, update, momentum, momentum, end become began, changed, momentum began, momentum
        // changed, momentum ended.
        e.momentumPhase = inMomentum ? ScrollPhase::changed : ScrollPhase::began;
        inMomentum = true;
        break;
    case Qt::ScrollEnd:
        if (inMomentum) {
            e.momentumPhase = ScrollPhase::ended;
            inMomentum = false;
        } else {
            e.phase = ScrollPhase::ended;
        }
        break;
    }
    e.modifierFlags = modifierBits(event.modifiers());
    // The event carries the modifiers it was sent with; this asks the window system for the keys
    // held now.
    e.keyboardModifierFlags = modifierBits(QGuiApplication::queryKeyboardModifiers());
    e.windowID = windowID;
    const QPointF position = event.position();
    e.location = QtScreenCoordinates::windowPointToSystem(position, window.height());
    // childAt() gives null where no child lies under the pointer; the window itself is then
    // tested.
    QWidget* hit = window.childAt(position.toPoint());
    e.isOverScrollableView = liesInScrollArea(hit != nullptr ? hit : &window, window);
    return e;
}

bool QtScrollWheelMonitor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || watched != filtered_ || !widget_) {
        return false;
    }
    const ScrollEvent scroll = translate(*static_cast<QWheelEvent*>(event), *widget_, windowID_, inMomentum_);
    if (handlers_.sendUntilTaken(scroll)) {
        event->accept();
        return true;
    }
    return false;
}

} // namespace platform
