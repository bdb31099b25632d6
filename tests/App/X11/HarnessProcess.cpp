/*
 * Marks the process as a test run, builds the Qt application, then turns a watched signal into a
 * normal exit with code 0. The launch helper writes its defaults before the delegate's two launch
 * calls, so both start with them in place.
 */
#include "HarnessProcess.h"

#include "App/AppDelegate.h"
#include "Core/Architecture/TavrinEnvironment.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Platform/Linux/SystemClock.h"
#include "Platform/Logger.h"
#include "Shared/Models/LegalAcceptance.h"

#include <cstdlib>
#include <memory>

HarnessProcess::TestRun::TestRun() {
    // Overwrite is 0, so a value already in the environment stays.
    setenv(TavrinEnvironment::kTestDetectionVariable, "", 0);
}

HarnessProcess::HarnessProcess(int& argc, char** argv) : app_(argc, argv) {
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::LogHub::shared().addSink(std::make_shared<platform::StderrLogSink>());
    signals_.emplace([](int) { QCoreApplication::exit(0); });
}

void launchHarnessAtLogin(AppDelegate& delegate) {
    const auto defaults = TavrinEnvironment::shared().userDefaults();
    defaults->set(ModuleRegistry::kOnboardingCompletedKey, true);
    LegalAcceptance::record(*defaults, platform::SystemClock().now());
    delegate.applicationWillFinishLaunching({AppDelegate::kLoginItemArgument});
    delegate.applicationDidFinishLaunching();
}
