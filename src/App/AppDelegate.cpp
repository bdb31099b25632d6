#include "App/AppDelegate.h"

#include "App/Root/Backends.h"
#include "App/Root/Diagnostics.h"
#include "App/Root/Foundation.h"
#include "App/Root/ModuleCore.h"
#include "App/Root/ModuleEngines.h"
#include "App/Root/Notch.h"
#include "App/Root/Shell.h"
#include "App/Root/SystemServices.h"
#include "App/TavrinModules.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/Architecture/TavrinMenuBarCoordinator.h"
#include "Core/SystemServices/FullDiskAccessRelaunch.h"
#include "Platform/Files.h"
#include "Platform/Linux/DesktopSystemQuit.h"
#include "Platform/Linux/ThreadPoolBackground.h"

#include <optional>

struct AppDelegate::Running {
    explicit Running(AppRoot::Foundation& foundation)
        : background(std::make_unique<platform::ThreadPoolBackground>()), services(foundation, *background),
          modules(foundation, services), backends(foundation, services.workspace),
          engines(foundation, services, modules, backends, *background, TavrinModules::descriptors()),
          notch(foundation, services, modules, &TavrinModules::zodizPageView),
          diagnostics(foundation, backends, *background) {}

    ~Running() {
        // Work already handed to the background still reads the services it
        // was given: let it finish, and take no more, before any of them goes.
        background.reset();
    }

    std::unique_ptr<platform::Background> background;
    AppRoot::SystemServices services;
    AppRoot::ModuleCore modules;
    AppRoot::Backends backends;
    AppRoot::ModuleEngines engines;
    AppRoot::Notch notch;
    AppRoot::Diagnostics diagnostics;
    // The crash report offer, 1.5 s after launch.
    platform::Timer crashOffer;
    // Built once the core runs: the menu and the windows show its state.
    std::optional<AppRoot::Shell> shell;
};

AppDelegate::AppDelegate() : AppDelegate(Options{}) {}

AppDelegate::AppDelegate(Options options)
    : foundation_(std::make_unique<AppRoot::Foundation>(platform::processEnvironment(), std::move(options))) {
}

AppDelegate::~AppDelegate() {
    applicationWillTerminate();
}

void AppDelegate::applicationWillFinishLaunching(const std::vector<std::string>& arguments) {
    launchedAtLogin_ = false;
    for (const auto& argument : arguments) {
        if (argument == kLoginItemArgument) {
            launchedAtLogin_ = true;
        }
    }
}

void AppDelegate::applicationDidFinishLaunching() {
    if (launched_) {
        return;
    }
    launched_ = true;
    TavrinLog::app().info("Tavrin inicializado");

    running_ = std::make_unique<Running>(*foundation_);

    // Consent decides whether the modules may run and which window opens.
    TavrinModules::startCore(running_->modules.core, hasConsent());
    auto& shell = running_->shell.emplace(*foundation_, running_->services, running_->modules,
                                          running_->notch, running_->backends.pasteboard);
    // The crash offer brings the program forward before it asks.
    running_->diagnostics.activate = [&shell] { shell.appWindows.activate(); };
    shell.menuBar.checkFirstLaunchOnboarding();
    if (!needsWelcomeNow() && !launchedAtLogin_) {
        shell.menuBar.openMainWindow(TavrinWindowState::Section::home);
    }
    offerCrashReportAfterLaunch();
}

void AppDelegate::offerCrashReportAfterLaunch() {
    if (!hasConsent() || !running_->diagnostics.sendsReports()) {
        return;
    }
    running_->crashOffer = platform::Timer::after(foundation_->runLoop, 1.5, [this] {
        // Consent is asked again: the onboarding may have opened meanwhile,
        // and the offer never covers it.
        const auto* onboarding = running_->shell->menuBar.onboardingWindow();
        if (!hasConsent() || (onboarding != nullptr && onboarding->isVisible())) {
            return;
        }
        running_->diagnostics.crashReports.offerPendingReportIfAny();
    });
}

bool AppDelegate::hasConsent() const {
    return TavrinMenuBarCoordinator::hasConsent(*foundation_->environment.userDefaults());
}

bool AppDelegate::needsWelcomeNow() const {
    return !hasConsent();
}

void AppDelegate::applicationShouldHandleReopen() {
    if (!launched_ || terminated_) {
        return;
    }
    running_->shell->menuBar.reopen();
}

void AppDelegate::applicationShouldTerminate() {
    if (!launched_ || terminated_) {
        return;
    }
    platform::DesktopSystemQuit quit;
    FullDiskAccessRelaunch::scheduleIfNeeded({.defaults = *foundation_->environment.userDefaults(),
                                              .clock = foundation_->clock,
                                              .quit = quit,
                                              .processID = platform::files::processId(),
                                              .relaunchPath = platform::files::executablePath()});
}

void AppDelegate::applicationWillTerminate() {
    if (!launched_ || terminated_) {
        return;
    }
    applicationShouldTerminate();
    terminated_ = true;

    // The logged steps of the quit, in building order: the displays' colours,
    // the global shortcut, then each module's engine (the music's volume, the
    // now-playing adapter, the clipboard's history).
    running_->services.applicationWillTerminate();
    running_->notch.applicationWillTerminate();
    running_->engines.applicationWillTerminate();

    // The groups go in reverse order of their building, and so does every
    // member inside them: nothing reaches a service that is gone.
    running_.reset();
}
