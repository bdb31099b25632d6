#pragma once

#include <memory>

namespace platform {
class Background;
class Clock;
class RunLoop;
class StandardPaths;
class SystemLocale;
class UserDefaultsProvider;
} // namespace platform

class LocalizationManager;
class ModuleRegistry;
class SettingsManager;
class TavrinCore;
class TavrinEnvironment;
class TavrinHubTiles;

// The program's start-up and shutdown. It builds the real Linux backends and
// the shared services in their fixed order, hands each on explicitly and
// takes them down in reverse order at quit, logout or a termination signal.
class AppDelegate final {
  public:
    AppDelegate();
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    void applicationDidFinishLaunching();
    void applicationWillTerminate();

  private:
    // Consent to run the modules. Until the legal-acceptance record exists,
    // it is the onboarding flag alone.
    bool hasConsent() const;
    // Where the keep-awake service, the battery readings and the system
    // notice poster join the core once their services are built here:
    //   SharedInstance<CaffeineHardwareServiceProtocol>::setShared(caffeine) before startCore,
    //   core_->observeBattery(battery->batteryInfo()) right after startCore,
    //   core_->connections().setFallbackNotice(poster) before startCore.
    void connectBatteryToCore();

    std::shared_ptr<platform::StandardPaths> paths_;
    std::unique_ptr<platform::Clock> clock_;
    std::unique_ptr<platform::RunLoop> runLoop_;
    std::unique_ptr<platform::Background> background_;
    std::shared_ptr<platform::UserDefaultsProvider> defaults_;
    std::shared_ptr<platform::SystemLocale> systemLocale_;
    std::unique_ptr<TavrinEnvironment> environment_;
    std::unique_ptr<SettingsManager> settings_;
    std::unique_ptr<LocalizationManager> localization_;
    std::unique_ptr<ModuleRegistry> registry_;
    std::unique_ptr<TavrinCore> core_;
    std::unique_ptr<TavrinHubTiles> hubTiles_;
    bool launched_ = false;
    bool terminated_ = false;
};
