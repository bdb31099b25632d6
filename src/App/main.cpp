#include "App/AppDelegate.h"
#include "App/SingleInstance.h"
#include "App/UnixSignalWatcher.h"
#include "Core/Architecture/TavrinLog.h"
#include "Platform/Logger.h"

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    // A menu-bar agent: closing its last window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    platform::LogHub::shared().addSink(std::make_shared<platform::StderrLogSink>());

    // A logout or kill ends the event loop like a quit, so the same ordered
    // shutdown runs. Installed before the single-instance socket exists: a
    // signal from then on, even before the event loop runs, ends the program
    // in order and leaves no socket behind. exit, not quit: quit first asks
    // every window to close, and the onboarding window refuses, which would
    // cancel the shutdown.
    UnixSignalWatcher signals([](int) { QCoreApplication::exit(0); });

    // A second start only brings the running copy forward.
    SingleInstance instance(SingleInstance::defaultSocketPath());
    // A running copy may be slow to answer; a Ctrl+C or a logout meanwhile
    // ends this start at once.
    switch (instance.claim([&signals] { return signals.hasPendingSignal(); })) {
    case SingleInstance::Claim::handedOver:
        TavrinLog::app().info("Tavrin ya está en marcha: se le pide que muestre su ventana");
        return 0;
    case SingleInstance::Claim::interrupted:
        TavrinLog::app().info("Una señal interrumpió el inicio mientras se esperaba a la copia en marcha");
        return 0;
    case SingleInstance::Claim::unreachable:
        return 1;
    case SingleInstance::Claim::primary:
    case SingleInstance::Claim::unavailable:
        break;
    }

    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments()) {
        arguments.push_back(argument.toStdString());
    }

    AppDelegate delegate;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app,
                     [&delegate] { delegate.applicationWillTerminate(); });
    instance.setOnReopen([&delegate] { delegate.applicationShouldHandleReopen(); });

    delegate.applicationWillFinishLaunching(arguments);
    delegate.applicationDidFinishLaunching();
    return QApplication::exec();
}
