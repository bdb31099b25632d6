#include "Support/PaintCounter.h"

#include <QEvent>
#include <QWidget>

namespace tavrin::testing {

PaintCounter::PaintCounter(QWidget* widget) : QObject(widget) {
    widget->installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        ++count_;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tavrin::testing
