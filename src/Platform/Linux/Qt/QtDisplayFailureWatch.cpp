#include "Platform/Linux/Qt/QtDisplayFailureWatch.h"

#include "Platform/Linux/Qt/QtX11Connection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

struct WatchState {
    std::function<void(const std::string&)> onNoWindowSystem;
    int noWindowSystemStatus = 1;
    std::function<void()> onDisplayLost;
    int displayLostStatus = 1;
    QtMessageHandler previous = nullptr;
};

// The live watch; the handlers below are plain functions, as Qt and atexit
// take them.
WatchState* gWatch = nullptr;
std::atomic<bool> gEnding{false};

bool onMainThread() {
    const auto* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

bool displayConnectionBroke() {
    xcb_connection_t* connection = qtX11Connection();
    return connection != nullptr && xcb_connection_has_error(connection) != 0;
}

[[noreturn]] void endWith(int status) {
    std::fflush(nullptr);
    // Nothing more of the teardown: Qt's state around a broken connection,
    // or before it had a window system, is not one to run destructors in.
    std::_Exit(status);
}

void displayLost() {
    if (gEnding.exchange(true)) {
        return;
    }
    if (gWatch->onDisplayLost) {
        gWatch->onDisplayLost();
    }
    endWith(gWatch->displayLostStatus);
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    WatchState* watch = gWatch;
    if (watch == nullptr) {
        return;
    }
    // A platform plugin is named once it has opened its window system.
    if (type == QtFatalMsg && QGuiApplication::platformName().isEmpty() && !gEnding.exchange(true)) {
        // Qt's own text would only advise reinstalling; ours says what is missing.
        watch->onNoWindowSystem(message.toStdString());
        endWith(watch->noWindowSystemStatus);
    }
    if (watch->previous != nullptr) {
        watch->previous(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
    if (type != QtDebugMsg && type != QtInfoMsg && watch->onDisplayLost && onMainThread() &&
        displayConnectionBroke()) {
        displayLost();
    }
}

void atExit() {
    if (gWatch != nullptr && gWatch->onDisplayLost && onMainThread() && displayConnectionBroke()) {
        displayLost();
    }
}

} // namespace

QtDisplayFailureWatch::QtDisplayFailureWatch(std::function<void(const std::string&)> onNoWindowSystem,
                                             int noWindowSystemStatus) {
    gWatch = new WatchState{std::move(onNoWindowSystem), noWindowSystemStatus, nullptr, 1, nullptr};
    gWatch->previous = qInstallMessageHandler(handleMessage);
    static const bool registered = std::atexit(atExit) == 0;
    (void)registered;
}

QtDisplayFailureWatch::~QtDisplayFailureWatch() {
    qInstallMessageHandler(gWatch->previous);
    delete std::exchange(gWatch, nullptr);
}

void QtDisplayFailureWatch::setOnDisplayLost(std::function<void()> onDisplayLost, int displayLostStatus) {
    gWatch->onDisplayLost = std::move(onDisplayLost);
    gWatch->displayLostStatus = displayLostStatus;
}

} // namespace platform
