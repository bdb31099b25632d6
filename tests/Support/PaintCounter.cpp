/*
 * Counts paint events through an event filter on the widget, and passes every event on so the
 * widget still draws as usual.
 */
#include "Support/PaintCounter.h"

#include <QEvent>
#include <QPaintEvent>
#include <QWidget>

namespace tavrin::testing {

PaintCounter::PaintCounter(QWidget* widget) : QObject(widget) {
    widget->installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        ++count_;
        lastArea_ = 0;
        painted_ += static_cast<QPaintEvent*>(event)->region();
        // A region's rectangles never overlap, so no pixel counts twice: 10x10 and 5x2 add up to
        // 110.
        for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
            lastArea_ += static_cast<long long>(rect.width()) * rect.height();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tavrin::testing
