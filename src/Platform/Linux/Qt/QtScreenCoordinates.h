#pragma once

#include "Platform/ScreenGeometry.h"

#include <QPoint>
#include <QPointF>
#include <QRect>

namespace platform::QtScreenCoordinates {

// The one conversion between Qt's global coordinates (origin at the top left
// of the virtual desktop, y down) and the system's (origin at the bottom left
// of the primary screen, y up). `primary` is the primary screen's Qt geometry.
ScreenRect toSystem(const QRect& rect, const QRect& primary);
ScreenPoint toSystem(const QPointF& point, const QRect& primary);
QRect toQt(const ScreenRect& rect, const QRect& primary);
QPointF toQt(const ScreenPoint& point, const QRect& primary);

// The same against the application's current primary screen (an empty
// rectangle without one).
QRect primaryGeometry();
ScreenRect toSystem(const QRect& rect);
ScreenPoint toSystem(const QPointF& point);
QRect toQt(const ScreenRect& rect);
QPointF toQt(const ScreenPoint& point);

// Inside one window: Qt's top-left window coordinates to the bottom-left,
// y-up coordinates the system uses for points in a window.
ScreenPoint windowPointToSystem(const QPointF& point, int windowHeight);

} // namespace platform::QtScreenCoordinates
