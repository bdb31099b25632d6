#include "Platform/Linux/Qt/QtScreenCoordinates.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform::QtScreenCoordinates {

namespace {
// The primary screen's bottom edge in Qt coordinates: y = 0 of the system.
double baseline(const QRect& primary) {
    return static_cast<double>(primary.y()) + primary.height();
}
} // namespace

Rect toSystem(const QRect& rect, const QRect& primary) {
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

Point windowPointToSystem(const QPointF& point, int windowHeight) {
    return {point.x(), windowHeight - point.y()};
}

} // namespace platform::QtScreenCoordinates
