/*
 * Gives button tests a dark-themed host widget and helpers that build hover, mouse and key events
 * and send them straight to a widget. The events are handled before each helper returns, so a test
 * can check the state on the next line. `press` and `release` stand apart from `click`, which lets
 * a test look at the held state or let go somewhere else. `render` and `near` then compare the
 * painted result with a theme colour.
 */
#pragma once

#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonBase.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/ViewRendering.h"
#include "Views/ViewTestTiming.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

// A themed host for the controls under test, and the pointer and keyboard
// input a user gives them, delivered straight to the widget.
class ButtonViewTest : public ViewTimingTest {
protected:
    ButtonViewTest() {
        host.resize(400, 200);
        ViewEnvironment::setTheme(&host, TavrinTheme::dark());
    }

    // A theme whose neutral fills are opaque, so a sampled pixel shows the
    // state's colour and opacity plainly.
    static TavrinTheme opaqueTheme() {
        TavrinTheme theme = TavrinTheme::dark();
        theme.neutrals.control = {0.25, 0.3, 0.8, 1};
        theme.neutrals.hairline = {0.9, 0.2, 0.2, 1};
        theme.neutrals.strongLine = {0.2, 0.9, 0.2, 1};
        return theme;
    }

    static void hover(QWidget& widget, bool inside) {
        if (inside) {
            const QPointF centre = QRectF(widget.rect()).center();
            // Leaving needs no position, but an enter event carries one, here the widget's centre
            // in local and global terms.
            QEnterEvent enter(centre, centre, widget.mapToGlobal(centre));
            QApplication::sendEvent(&widget, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(&widget, &leave);
        }
    }
    static void mouse(QWidget& widget, QEvent::Type type, QPointF at) {
        QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
    static void press(QWidget& widget, QPointF at) { mouse(widget, QEvent::MouseButtonPress, at); }
    static void release(QWidget& widget, QPointF at) { mouse(widget, QEvent::MouseButtonRelease, at); }
    static void click(QWidget& widget, QPointF at) {
        press(widget, at);
        release(widget, at);
    }
    static void click(QWidget& widget) { click(widget, QRectF(widget.rect()).center()); }
    static void key(QWidget& widget, int code) {
        // Only Space brings text with it; other keys are known by their code alone.
        const QString text = code == Qt::Key_Space ? QStringLiteral(" ") : QString();
        QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(&widget, &down);
        QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(&widget, &up);
    }

    static QImage render(QWidget& widget) {
        // The widget keeps this size afterwards, so positions worked out before the call may no
        // longer fit.
        widget.resize(widget.sizeHint());
        return tavrin::testing::renderWidget(widget);
    }
    // The small tolerance takes up the rounding between the theme's fractions and 8-bit channels.
    static bool near(const QColor& actual, const TavrinRGB& expected, int tolerance = 3) {
        return tavrin::testing::colorsClose(actual, toQColor(expected), tolerance);
    }

    // A control given this as its parent is deleted with it, unless the test ends the control
    // first.
    QWidget host;
};
