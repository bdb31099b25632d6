#include "App/UnixSignalWatcher.h"
#include "Core/Architecture/TavrinEnvironment.h"
#include "Core/Architecture/TavrinLog.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/Qt/QtRunLoop.h"
#include "Platform/Linux/SystemClock.h"
#include "Platform/Linux/ThreadPoolBackground.h"
#include "Platform/Linux/XdgStandardPaths.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavrin");
    QApplication::setQuitOnLastWindowClosed(false);

    platform::LogHub::shared().addSink(std::make_shared<platform::StderrLogSink>());

    auto env = platform::processEnvironment();
    auto paths = std::make_shared<platform::XdgStandardPaths>(env);
    platform::SystemClock clock;
    auto defaults = std::make_shared<platform::FileUserDefaultsProvider>(paths->configHome() / "tavrin",
                                                                         "com.tavrin.zodiz", &clock);
    TavrinEnvironment environment(env, defaults, paths);
    TavrinEnvironment::setShared(&environment);
    platform::QtRunLoop runLoop;
    platform::ThreadPoolBackground background;

    TavrinLog::app().info("Tavrin inicializado");

    UnixSignalWatcher signals([](int) { QApplication::quit(); });

    const int code = QApplication::exec();
    TavrinEnvironment::setShared(nullptr);
    return code;
}
