#include "App/AppDelegate.h"
#include "App/ExitStatus.h"
#include "App/LaunchOptions.h"
#include "App/RepaintCounter.h"
#include "App/Root/CommandLineReplies.h"
#include "App/Root/Diagnostics.h"
#include "App/Root/PixelTransfer.h"
#include "App/Root/StartupDisplay.h"
#include "App/SingleInstance.h"
#include "App/UnixSignalWatcher.h"
#include "Core/Architecture/TavrinLog.h"
#include "Platform/Logger.h"

#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Asked before anything opens: the help and the version need no display.
    const LaunchOptions options = LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.action != LaunchOptions::Action::run) {
        const std::string reply = options.action == LaunchOptions::Action::showHelp
                                      ? CommandLineReplies::help()
                                      : CommandLineReplies::version();
        std::fputs(reply.c_str(), stdout);
        return exitCode(ExitStatus::ended);
    }

    platform::LogHub::shared().addSink(std::make_shared<platform::StderrLogSink>());
    // Before any thread or window: a crash from here on leaves a crash file,
    // which the next start offers to send.
    AppRoot::installCrashFiles();

    // Without an answering display Qt would abort with advice to reinstall,
    // or wait for a silent server forever.
    StartupDisplay display(options);
    if (!display.reachable()) {
        return exitCode(ExitStatus::noDisplay);
    }

    PixelTransfer pixels;
    // Plain unless the environment asks for the repaints to be counted.
    const std::unique_ptr<QApplication> app = RepaintCounter::makeApplication(argc, argv);
    pixels.connected();
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    // A menu-bar agent: closing its last window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    // A logout or kill ends the event loop like a quit, so the same ordered
    // shutdown runs. Installed before the single-instance socket exists: a
    // signal from then on, even before the event loop runs, ends the program
    // in order and leaves no socket behind. exit, not quit: quit first asks
    // every window to close, and the onboarding window refuses, which would
    // cancel the shutdown.
    UnixSignalWatcher signals([](int) { QCoreApplication::exit(exitCode(ExitStatus::ended)); });

    // A second start only brings the running copy forward.
    SingleInstance instance(SingleInstance::defaultSocketPath());
    // A running copy may be slow to answer; a Ctrl+C or a logout meanwhile
    // ends this start at once.
    switch (instance.claim([&signals] { return signals.hasPendingSignal(); })) {
    case SingleInstance::Claim::handedOver:
        TavrinLog::app().info("Tavrin ya está en marcha: se le pide que muestre su ventana");
        return exitCode(ExitStatus::ended);
    case SingleInstance::Claim::interrupted:
        TavrinLog::app().info("Una señal interrumpió el inicio mientras se esperaba a la copia en marcha");
        return exitCode(ExitStatus::ended);
    case SingleInstance::Claim::unreachable:
        return exitCode(ExitStatus::runningCopyUnreachable);
    case SingleInstance::Claim::primary:
    case SingleInstance::Claim::unavailable:
        break;
    }

    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments()) {
        arguments.push_back(argument.toStdString());
    }

    AppDelegate delegate;
    QObject::connect(app.get(), &QCoreApplication::aboutToQuit, app.get(),
                     [&delegate] { delegate.applicationWillTerminate(); });
    instance.setOnReopen([&delegate] { delegate.applicationShouldHandleReopen(); });

    delegate.applicationWillFinishLaunching(arguments);
    delegate.applicationDidFinishLaunching();
    // Qt ends the process itself when the display goes; the quit runs first.
    display.onDisplayLost([&delegate] { delegate.applicationWillTerminate(); });
    const int status = QApplication::exec();
    // The quit has run; the delegate it reached goes next.
    display.onDisplayLost([] {});
    return status;
}
