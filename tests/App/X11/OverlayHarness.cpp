// The notch overlay on the real desktop before the notch module exists: the
// application's own composition root, in a test run (its own defaults suite
// and data folder, no hardware written), with consent given in those
// defaults, every module registered by its manifest alone (so the notch
// module runs and its panel shows) and the global shortcut grabbed on the
// display, which is meant to be the tests' private one.
//
//   tavrin_overlay_harness [--housing WxH]
//
// --housing gives the primary screen a camera housing of that size. SIGTERM,
// SIGINT or SIGHUP end it with the application's ordered shutdown.
#include "App/AppDelegate.h"
#include "App/UnixSignalWatcher.h"
#include "Core/Architecture/TavrinEnvironment.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/Modules/ManifestModule.h"
#include "Core/Modules/ModuleRegistry.h"
#include "HousingScreens.h"
#include "Platform/Linux/SystemClock.h"
#include "Platform/Logger.h"
#include "Shared/Models/LegalAcceptance.h"

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr const char* kHousingArgument = "--housing";

} // namespace

int main(int argc, char** argv) {
    // Before anything reads the environment: whoever starts it, it never
    // touches the user's own defaults or data.
    setenv(TavrinEnvironment::kTestDetectionVariable, "", 0);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::LogHub::shared().addSink(std::make_shared<platform::StderrLogSink>());
    UnixSignalWatcher signals([](int) { QCoreApplication::exit(0); });

    std::optional<platform::Size> housing;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const std::string argument = arguments[i].toStdString();
        if (argument == kHousingArgument && i + 1 < arguments.size()) {
            const std::string value = arguments[++i].toStdString();
            housing = HousingScreens::parse(value);
            if (!housing) {
                TavrinLog::app().error(
                    "Tamaño de carcasa no válido: %{public}s (se espera ANCHOxALTO, como 185x32)",
                    value.c_str());
                return 2;
            }
            continue;
        }
        TavrinLog::app().error("Argumento desconocido: %{public}s (uso: [--housing ANCHOxALTO])",
                               argument.c_str());
        return 2;
    }

    AppDelegate::Options options;
    options.grabsHotKeysUnderTests = true;
    if (housing) {
        options.adjustScreens = [size = *housing](platform::Screens& screens) {
            return std::make_unique<HousingScreens>(screens, size);
        };
    }
    AppDelegate delegate(std::move(options));
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app,
                     [&delegate] { delegate.applicationWillTerminate(); });

    // Consent, in the test run's defaults, before the services read it.
    const auto defaults = TavrinEnvironment::shared().userDefaults();
    defaults->set(ModuleRegistry::kOnboardingCompletedKey, true);
    LegalAcceptance::record(*defaults, platform::SystemClock().now());

    // As a start at login: no window of the shell opens over the notch.
    delegate.applicationWillFinishLaunching({AppDelegate::kLoginItemArgument});
    delegate.applicationDidFinishLaunching();
    for (const auto id : TavrinModuleIDs::allCases) {
        ModuleRegistry::shared().registerModule(
            std::make_shared<ManifestModule>(TavrinModuleManifest::manifest(id)));
    }
    TavrinLog::app().info("Arnés del notch listo");
    return QApplication::exec();
}
