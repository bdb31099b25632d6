#include "App/AppDelegate.h"
#include "App/UnixSignalWatcher.h"
#include "Platform/Logger.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavrin");
    // A menu-bar agent: closing its last window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    platform::LogHub::shared().addSink(std::make_shared<platform::StderrLogSink>());

    AppDelegate delegate;
    // A logout or kill ends the event loop like a quit, so the same ordered shutdown runs.
    UnixSignalWatcher signals([](int) { QApplication::quit(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&delegate] { delegate.applicationWillTerminate(); });

    delegate.applicationDidFinishLaunching();
    return QApplication::exec();
}
