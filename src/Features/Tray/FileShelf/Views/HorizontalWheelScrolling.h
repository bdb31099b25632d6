#pragma once

#include "Features/Tray/FileShelf/ViewModels/HorizontalWheelRules.h"

class QAbstractScrollArea;
class QWheelEvent;
class QWidget;

// The Qt side of the card row's sideways wheel: what a wheel event and a
// scroll area say to the rules, and moving the area. Main thread only.
namespace HorizontalWheelScrolling {

// The nearest scroll area that holds `widget` (the widget itself included);
// null when there is none.
QAbstractScrollArea* enclosingScrollArea(const QWidget* widget);

HorizontalWheelRules::Wheel wheel(const QWheelEvent& event);
HorizontalWheelRules::Row row(const QAbstractScrollArea& area);
// Moves the area to `outcome`'s offset, if it has one; answers whether the
// area moved (a step under half a pixel does not).
bool apply(QAbstractScrollArea& area, const HorizontalWheelRules::Outcome& outcome);

} // namespace HorizontalWheelScrolling
