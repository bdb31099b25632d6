#pragma once

#include "Platform/Geometry.h"

#include <QPoint>
#include <QPointF>
#include <QRect>

namespace platform::QtScreenCoordinates {

// The one conversion between Qt's global coordinates (origin at the top left
// of the virtual desktop, y down) and the system's (origin at the bottom left
// of the primary screen, y up). `primary` is the primary screen's Qt geometry.
Rect toSystem(const QRect& rect, const QRect& primary);
Point toSystem(const QPointF& point, const QRect& primary);
QRect toQt(const Rect& rect, const QRect& primary);
QPointF toQt(const Point& point, const QRect& primary);

// The same against the application's current primary screen (an empty
// rectangle without one).
QRect primaryGeometry();
Rect toSystem(const QRect& rect);
Point toSystem(const QPointF& point);
QRect toQt(const Rect& rect);
QPointF toQt(const Point& point);

// Inside one window: Qt's top-left window coordinates to the bottom-left,
// y-up coordinates the system uses for points in a window.
Point windowPointToSystem(const QPointF& point, int windowHeight);

} // namespace platform::QtScreenCoordinates
