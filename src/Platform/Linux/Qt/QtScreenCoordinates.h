#pragma once

#include "Platform/Geometry.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>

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

// Qt's global coordinates against the display server's own pixels, which
// differ where a screen has a device pixel ratio other than 1: scaled from
// the screen's top-left corner, which is the same in both.
struct ScreenScale {
    QPointF origin;
    double ratio = 1;
};
QPointF toNative(const QPointF& point, const ScreenScale& screen);
QPointF fromNative(const QPointF& native, const ScreenScale& screen);

// A system rectangle in the server's pixels, scaled as the application's
// screen under its centre is (the primary one when none is), not rounded.
QRectF toNative(const Rect& rect);
// A point in the server's pixels in the system's coordinates, scaled as the
// application's screen that holds it is.
Point nativeToSystem(const QPointF& native);

// Inside one window: Qt's top-left window coordinates to the bottom-left,
// y-up coordinates the system uses for points in a window.
Point windowPointToSystem(const QPointF& point, int windowHeight);

} // namespace platform::QtScreenCoordinates
