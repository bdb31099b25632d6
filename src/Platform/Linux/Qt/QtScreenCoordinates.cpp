/*
 * Converts points and rectangles between Qt's global coordinates, the y-up system coordinates and
 * the display server's pixels. The flip between Qt and the system happens in the overloads that
 * take the primary rectangle; the shorter ones fetch it through primaryGeometry() on each call, so
 * they follow a change of primary screen. The native conversions first choose a screen, then scale
 * about its top-left corner.
 */
#include "Platform/Linux/Qt/QtScreenCoordinates.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform::QtScreenCoordinates {

namespace {
// The primary screen's bottom edge in Qt coordinates: y = 0 of the system.
double baseline(const QRect& primary) {
    // Adds the height instead of using QRect::bottom(), which for integer rectangles is y + height
    // - 1.
    return static_cast<double>(primary.y()) + primary.height();
}
} // namespace

Rect toSystem(const QRect& rect, const QRect& primary) {
    // A system rectangle starts at its bottom-left corner, so the lower edge is what gets flipped:
    // with a 1920x1080 primary at 0,0, a Qt rectangle at y 100 with height 200 gets y = 1080 - 300
    // = 780.
    return {static_cast<double>(rect.x() - primary.x()), baseline(primary) - (rect.y() + rect.height()),
            static_cast<double>(rect.width()), static_cast<double>(rect.height())};
}

Point toSystem(const QPointF& point, const QRect& primary) {
    return {point.x() - primary.x(), baseline(primary) - point.y()};
}

QRect toQt(const Rect& rect, const QRect& primary) {
    const double top = baseline(primary) - (rect.y + rect.height);
    return QRect(static_cast<int>(std::lround(rect.x + primary.x())), static_cast<int>(std::lround(top)),
                 static_cast<int>(std::lround(rect.width)), static_cast<int>(std::lround(rect.height)));
}

QPointF toQt(const Point& point, const QRect& primary) {
    return {point.x + primary.x(), baseline(primary) - point.y};
}

QRect primaryGeometry() {
    if (qGuiApp == nullptr) {
        return {};
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect();
}

Rect toSystem(const QRect& rect) {
    return toSystem(rect, primaryGeometry());
}
Point toSystem(const QPointF& point) {
    return toSystem(point, primaryGeometry());
}
QRect toQt(const Rect& rect) {
    return toQt(rect, primaryGeometry());
}
QPointF toQt(const Point& point) {
    return toQt(point, primaryGeometry());
}

QPointF toNative(const QPointF& point, const ScreenScale& screen) {
    return (point - screen.origin) * screen.ratio + screen.origin;
}

QPointF fromNative(const QPointF& native, const ScreenScale& screen) {
    return (native - screen.origin) / screen.ratio + screen.origin;
}

namespace {

ScreenScale scaleOf(const QScreen* screen) {
    if (screen == nullptr) {
        return {};
    }
    return {QPointF(screen->geometry().topLeft()), screen->devicePixelRatio()};
}

} // namespace

QRectF toNative(const Rect& rect) {
    const QRect primary = primaryGeometry();
    // Unrounded, unlike toQt: a zone's edges keep their fractions.
    const QPointF topLeft(rect.minX() + primary.x(), baseline(primary) - rect.maxY());
    const QPointF bottomRight(rect.maxX() + primary.x(), baseline(primary) - rect.minY());
    const QScreen* screen = nullptr;
    if (qGuiApp != nullptr) {
        screen = QGuiApplication::screenAt(((topLeft + bottomRight) / 2).toPoint());
        // The centre can fall in a gap between screens, where screenAt() finds none.
        if (screen == nullptr) {
            screen = QGuiApplication::primaryScreen();
        }
    }
    const ScreenScale scale = scaleOf(screen);
    return QRectF(toNative(topLeft, scale), toNative(bottomRight, scale));
}

Point nativeToSystem(const QPointF& native) {
    // The primary screen's scale stands unless the loop finds a screen that holds the point.
    ScreenScale scale = scaleOf(qGuiApp != nullptr ? QGuiApplication::primaryScreen() : nullptr);
    if (qGuiApp != nullptr) {
        for (const QScreen* screen : QGuiApplication::screens()) {
            const ScreenScale candidate = scaleOf(screen);
            // The corner is unscaled but the size is in pixels: a 1920x1080 screen with ratio 2
            // covers 3840x2160 from its origin.
            const QRectF pixels(candidate.origin, QSizeF(screen->geometry().size()) * candidate.ratio);
            if (pixels.contains(native)) {
                scale = candidate;
                break;
            }
        }
    }
    return toSystem(fromNative(native, scale));
}

Point windowPointToSystem(const QPointF& point, int windowHeight) {
    return {point.x(), windowHeight - point.y()};
}

} // namespace platform::QtScreenCoordinates
