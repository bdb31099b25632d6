/*
 * Translates between Qt and the wheel rules: an event and a scroll bar become plain numbers, and
 * the resulting offset is put back on the bar.
 */
#include "Features/Tray/FileShelf/Views/HorizontalWheelScrolling.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace HorizontalWheelScrolling {

QAbstractScrollArea* enclosingScrollArea(const QWidget* widget) {
    for (QWidget* w = const_cast<QWidget*>(widget); w != nullptr; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            return area;
        }
    }
    return nullptr;
}

HorizontalWheelRules::Wheel wheel(const QWheelEvent& event) {
    const QPoint pixels = event.pixelDelta();
    const QPoint angles = event.angleDelta();
    return {static_cast<double>(pixels.x()), static_cast<double>(pixels.y()), static_cast<double>(angles.x()),
            static_cast<double>(angles.y())};
}

HorizontalWheelRules::Row row(const QAbstractScrollArea& area) {
    const QScrollBar* bar = area.horizontalScrollBar();
    const double viewport = area.viewport()->width();
    // The content width is the viewport plus the scroll range: a 400-pixel viewport with a bar
    // from 0 to 250 holds a 650-pixel row. The offset counts from the bar's minimum, and apply
    // adds that minimum back.
    return {viewport + std::max(0, bar->maximum() - bar->minimum()), viewport,
            static_cast<double>(bar->value() - bar->minimum())};
}

bool apply(QAbstractScrollArea& area, const HorizontalWheelRules::Outcome& outcome) {
    if (!outcome.offset) {
        return false;
    }
    QScrollBar* bar = area.horizontalScrollBar();
    const int before = bar->value();
    bar->setValue(bar->minimum() + static_cast<int>(std::lround(*outcome.offset)));
    // setValue clamps to the bar's range, so only comparing values tells whether anything moved.
    return bar->value() != before;
}

} // namespace HorizontalWheelScrolling
