/*
 * Forwards Qt's application-state and focus-window signals to the activity it was given, held by
 * reference, so that must outlive this object.
 */
#include "Platform/Linux/Qt/QtApplicationActivity.h"

#include <QGuiApplication>
#include <QWindow>

namespace platform {

QtApplicationActivity::QtApplicationActivity(ApplicationActivity& activity) : activity_(activity) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Under a plain QCoreApplication the cast gives null too, and nothing is ever connected.
    if (app == nullptr) {
        return;
    }
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            activity_.didBecomeActive().send(Signal{});
        }
    });
    connect(app, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        // Qt passes null when no window has focus.
        if (window != nullptr) {
            activity_.windowDidBecomeKey().send(Signal{});
        }
    });
}

} // namespace platform
