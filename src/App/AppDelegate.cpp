#include "App/AppDelegate.h"

#include "Core/Architecture/TavrinEnvironment.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinCore.h"
#include "Core/Modules/TavrinHubTiles.h"
#include "Core/Modules/TavrinModules.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Platform/Linux/EnvironmentSystemLocale.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/Qt/QtRunLoop.h"
#include "Platform/Linux/SystemClock.h"
#include "Platform/Linux/ThreadPoolBackground.h"
#include "Platform/Linux/XdgStandardPaths.h"

namespace {
// The application's own defaults domain.
constexpr const char* kStandardSuiteName = "com.tavrin.zodiz";
} // namespace

AppDelegate::AppDelegate() {
    auto env = platform::processEnvironment();
    paths_ = std::make_shared<platform::XdgStandardPaths>(env);
    clock_ = std::make_unique<platform::SystemClock>();
    runLoop_ = std::make_unique<platform::QtRunLoop>();
    background_ = std::make_unique<platform::ThreadPoolBackground>();
    defaults_ = std::make_shared<platform::FileUserDefaultsProvider>(paths_->configHome() / "tavrin",
                                                                     kStandardSuiteName, clock_.get());
    systemLocale_ = std::make_shared<platform::EnvironmentSystemLocale>(env);
    environment_ = std::make_unique<TavrinEnvironment>(env, defaults_, paths_);
    TavrinEnvironment::setShared(environment_.get());
}

AppDelegate::~AppDelegate() {
    applicationWillTerminate();
    TavrinEnvironment::setShared(nullptr);
}

void AppDelegate::applicationDidFinishLaunching() {
    if (launched_) {
        return;
    }
    launched_ = true;
    TavrinLog::app().info("Tavrin inicializado");

    settings_ = std::make_unique<SettingsManager>(*environment_, *clock_);
    SettingsManager::setShared(settings_.get());
    localization_ = std::make_unique<LocalizationManager>(*settings_, systemLocale_, nullptr, nullptr,
                                                          /*publishesGlobally=*/true);
    LocalizationManager::setShared(localization_.get());

    // The module core: the registry keeps its layout inside the settings record.
    registry_ = ModuleRegistry::makeForSettings(*settings_, *environment_);
    ModuleRegistry::setShared(registry_.get());
    core_ = std::make_unique<TavrinCore>(*registry_);
    TavrinCore::setShared(core_.get());
    hubTiles_ = std::make_unique<TavrinHubTiles>();
    TavrinHubTiles::setShared(hubTiles_.get());
    TavrinModules::startCore(*core_, hasConsent());
    connectBatteryToCore();
}

bool AppDelegate::hasConsent() const {
    return environment_->userDefaults()->boolForKey(ModuleRegistry::kOnboardingCompletedKey);
}

void AppDelegate::connectBatteryToCore() {
    // The battery service is not built yet: the context's battery flags stay
    // off until it is, and then follow it through core_->observeBattery.
}

void AppDelegate::applicationWillTerminate() {
    if (!launched_ || terminated_) {
        return;
    }
    terminated_ = true;
    // Reverse order of creation: nothing may reach a service that is gone.
    // The core has no stop: its modules end with it, as at any quit.
    TavrinHubTiles::setShared(nullptr);
    hubTiles_.reset();
    TavrinCore::setShared(nullptr);
    core_.reset();
    ModuleRegistry::setShared(nullptr);
    registry_.reset();
    LocalizationManager::setShared(nullptr);
    localization_.reset();
    SettingsManager::setShared(nullptr);
    settings_.reset();
}
