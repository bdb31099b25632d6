// tavrin-mpris-adapter: tells the application what the media players on the
// session bus play, and passes its commands on to them.
//
//   tavrin-mpris-adapter stream --micros --allow-missing-title
//   tavrin-mpris-adapter get --micros --allow-missing-title
//   tavrin-mpris-adapter send CODE
//   tavrin-mpris-adapter seek MICROS
//
// Records and payloads are JSON on standard output; logs go to standard error.
// Exit status: 0 done (SIGTERM included), 1 no bus, no player or a refusal,
// 2 a command line it does not know.
#include "Platform/Linux/Mpris/AdapterCommandLine.h"
#include "Platform/Linux/Mpris/MprisOneShot.h"
#include "Platform/Linux/Mpris/MprisStream.h"
#include "Platform/Linux/Mpris/SelectedPlayerFile.h"
#include "Platform/Logger.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace {

// A one-shot command that has not finished by then gives up: every call is
// bounded already, this bounds their sum.
constexpr int kOneShotLimitMilliseconds = 4000;

int gSignalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(gSignalPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char** argv) {
    // The adapter lives only as long as the application that started it.
    const pid_t parent = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (platform::mpris::parentHasLeft(parent, ::getppid())) {
        return 0;
    }
    // A reader that goes away makes a write fail, not kill the process.
    std::signal(SIGPIPE, SIG_IGN);

    platform::LogHub::shared().addSink(
        std::make_shared<platform::StderrLogSink>(platform::LogLevel::Default));
    const platform::Logger logger("com.tavrin.zodiz", "Media");

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto command = platform::mpris::parseAdapterCommand(arguments);
    if (!command) {
        logger.error("Orden del adaptador desconocida; uso: stream|get --micros --allow-missing-title, "
                     "send CÓDIGO, seek MICROSEGUNDOS");
        return 2;
    }

    if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return 1;
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }

    QCoreApplication app(argc, argv);
    QSocketNotifier quitRequest(gSignalPipe[0], QSocketNotifier::Read);
    QObject::connect(&quitRequest, &QSocketNotifier::activated, &app, [&app] { app.exit(0); });

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        logger.error("No hay bus de sesión: %{public}@", bus.lastError().message().toStdString());
        return 1;
    }
    const auto selectionFile = platform::mpris::selectedPlayerFile();

    if (command->kind == platform::mpris::AdapterCommand::Kind::stream) {
        platform::mpris::MprisStream stream(bus, STDOUT_FILENO, selectionFile, logger);
        QObject::connect(&stream, &platform::mpris::MprisStream::outputClosed, &app, [&app] { app.exit(0); });
        if (!stream.start()) {
            return 1;
        }
        return app.exec();
    }

    platform::mpris::MprisOneShot oneShot(bus, *command, STDOUT_FILENO, selectionFile, logger);
    QObject::connect(&oneShot, &platform::mpris::MprisOneShot::finished, &app,
                     [&app](int status) { app.exit(status); });
    QTimer::singleShot(kOneShotLimitMilliseconds, &app, [&app, &logger] {
        logger.error("La orden del adaptador no terminó a tiempo");
        app.exit(1);
    });
    oneShot.start();
    return app.exec();
}
