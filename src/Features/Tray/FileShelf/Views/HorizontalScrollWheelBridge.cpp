/*
 * Filters the application's events while the widget is visible and turns fitting wheel events into
 * movement of the enclosing scroll area. Showing installs the filter and hiding removes it, with
 * isMonitoring_ keeping the two paired. Each wheel event aimed at a widget goes through
 * processWheel, whose answer decides whether Qt still delivers it.
 */
#include "Features/Tray/FileShelf/Views/HorizontalScrollWheelBridge.h"

#include "Features/Tray/FileShelf/Views/HorizontalWheelScrolling.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QWheelEvent>

HorizontalScrollWheelBridge::HorizontalScrollWheelBridge(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("horizontalScrollWheelBridge"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

HorizontalScrollWheelBridge::~HorizontalScrollWheelBridge() {
    stopMonitoring();
}

QAbstractScrollArea* HorizontalScrollWheelBridge::scrollArea() const {
    return HorizontalWheelScrolling::enclosingScrollArea(this);
}

void HorizontalScrollWheelBridge::startMonitoring() {
    // A repeated show does not install the filter twice. Without an application object the flag
    // stays false, so a later show can try again.
    if (isMonitoring_ || QCoreApplication::instance() == nullptr) {
        return;
    }
    QCoreApplication::instance()->installEventFilter(this);
    isMonitoring_ = true;
}

void HorizontalScrollWheelBridge::stopMonitoring() {
    if (!isMonitoring_) {
        return;
    }
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
    isMonitoring_ = false;
}

void HorizontalScrollWheelBridge::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    startMonitoring();
}

void HorizontalScrollWheelBridge::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    stopMonitoring();
}

bool HorizontalScrollWheelBridge::eventFilter(QObject* watched, QEvent* event) {
    // Every wheel event of the application passes here: the window test
    // comes first, before any geometry.
    if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
        return processWheel(static_cast<QWidget*>(watched), *static_cast<QWheelEvent*>(event));
    }
    return false;
}

bool HorizontalScrollWheelBridge::processWheel(QWidget* target, QWheelEvent& event) {
    if (target == nullptr || target->window() != window() || !isVisible()) {
        return false;
    }
    QAbstractScrollArea* area = scrollArea();
    if (area == nullptr) {
        return false;
    }
    // The target may be any widget of the window, so the event's local position means nothing to
    // the area; the global one is mapped instead.
    const QPoint inArea = area->mapFromGlobal(event.globalPosition().toPoint());
    if (!area->rect().contains(inArea)) {
        return false;
    }
    const auto outcome = HorizontalWheelRules::overRow(HorizontalWheelScrolling::wheel(event),
                                                       HorizontalWheelScrolling::row(*area));
    // Both conditions matter: the rules may take a turn that moves nothing, for instance at the
    // end of the row, and that event must still reach its target.
    if (!outcome.handled || !HorizontalWheelScrolling::apply(*area, outcome)) {
        return false;
    }
    event.accept();
    return true;
}
