#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

// Input and pixels for the control view tests: real mouse and key events
// delivered the way the toolkit delivers them, and pictures composited onto
// an opaque ground so faint theme fills can be compared by colour.
namespace controltest {

// Makes the application before any widget member of a fixture is built.
class QtFixture : public ::testing::Test {
protected:
    QtFixture() { tavrin::testing::qtTestApp(); }
};

// How far apart two colours are: the sum of the channel differences.
inline int colourDistance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) +
           std::abs(a.alpha() - b.alpha());
}

// A press and release at `point` of `root`, delivered to the child under it.
inline void clickAt(QWidget& root, QPoint point) {
    QWidget* target = root.childAt(point);
    if (target == nullptr) {
        target = &root;
    }
    const QPointF local = target->mapFrom(&root, point);
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

inline void clickCentre(QWidget& widget) {
    clickAt(widget, widget.rect().center());
}

// A key typed on `widget`: press, then release.
inline void typeKey(QWidget& widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// The widget's picture over an opaque ground.
inline QImage renderOn(QWidget& widget, const TavrinRGB& ground) {
    const QImage picture = tavrin::testing::renderWidget(widget);
    QImage result(picture.size(), QImage::Format_ARGB32);
    result.fill(toQColor(ground));
    QPainter painter(&result);
    painter.drawImage(0, 0, picture);
    painter.end();
    return result;
}

// What a theme colour looks like on that ground.
inline QColor onGround(const TavrinRGB& color, const TavrinRGB& ground) {
    return toQColor(color.composited(ground));
}

inline bool colourAt(const QImage& image, QPoint point, const QColor& expected, int tolerance = 8) {
    return tavrin::testing::colorsClose(tavrin::testing::colorAt(image, point), expected, tolerance);
}

inline QAccessibleInterface* accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// The system's reduce-motion setting as the controls read it, for the length
// of one test; it can be switched between changes.
class ReduceMotionSetting final {
public:
    explicit ReduceMotionSetting(bool on) : on_(on) {}
    ReduceMotionSetting(const ReduceMotionSetting&) = delete;
    ReduceMotionSetting& operator=(const ReduceMotionSetting&) = delete;

    void set(bool on) { on_ = on; }

private:
    bool on_;
    Installation installed_ = ViewTiming::installReducesMotion([this] { return on_; });
};

inline const TavrinRGB black{0, 0, 0, 1};
inline const TavrinRGB white{1, 1, 1, 1};

} // namespace controltest
