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

ScreenRect toSystem(const QRect& rect, const QRect& primary) {
    return {static_cast<double>(rect.x() - primary.x()), baseline(primary) - (rect.y() + rect.height()),
            static_cast<double>(rect.width()), static_cast<double>(rect.height())};
}

ScreenPoint toSystem(const QPointF& point, const QRect& primary) {
    return {point.x() - primary.x(), baseline(primary) - point.y()};
}

QRect toQt(const ScreenRect& rect, const QRect& primary) {
    const double top = baseline(primary) - (rect.y + rect.height);
    return QRect(static_cast<int>(std::lround(rect.x + primary.x())), static_cast<int>(std::lround(top)),
                 static_cast<int>(std::lround(rect.width)), static_cast<int>(std::lround(rect.height)));
}

QPointF toQt(const ScreenPoint& point, const QRect& primary) {
    return {point.x + primary.x(), baseline(primary) - point.y};
}

QRect primaryGeometry() {
    if (qGuiApp == nullptr) {
        return {};
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect();
}

ScreenRect toSystem(const QRect& rect) {
    return toSystem(rect, primaryGeometry());
}
ScreenPoint toSystem(const QPointF& point) {
    return toSystem(point, primaryGeometry());
}
QRect toQt(const ScreenRect& rect) {
    return toQt(rect, primaryGeometry());
}
QPointF toQt(const ScreenPoint& point) {
    return toQt(point, primaryGeometry());
}

ScreenPoint windowPointToSystem(const QPointF& point, int windowHeight) {
    return {point.x(), windowHeight - point.y()};
}

} // namespace platform::QtScreenCoordinates
