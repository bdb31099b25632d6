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
class SettingsManager;
class TavrinEnvironment;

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
    std::shared_ptr<platform::StandardPaths> paths_;
    std::unique_ptr<platform::Clock> clock_;
    std::unique_ptr<platform::RunLoop> runLoop_;
    std::unique_ptr<platform::Background> background_;
    std::shared_ptr<platform::UserDefaultsProvider> defaults_;
    std::shared_ptr<platform::SystemLocale> systemLocale_;
    std::unique_ptr<TavrinEnvironment> environment_;
    std::unique_ptr<SettingsManager> settings_;
    std::unique_ptr<LocalizationManager> localization_;
    bool launched_ = false;
    bool terminated_ = false;
};
