/*
 * Holds the process's application object and pumps its event loop for tests that wait on a
 * condition.
 */
#include "Support/QtTestApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

namespace tavrin::testing {

QApplication& qtTestApp() {
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "tavrin-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

bool processEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    qtTestApp();
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() >= timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

} // namespace tavrin::testing
