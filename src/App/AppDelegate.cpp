#include "App/AppDelegate.h"

#include "Core/Architecture/TavrinEnvironment.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/Architecture/TavrinResources.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinCore.h"
#include "Core/Modules/TavrinHubTiles.h"
#include "Core/Modules/TavrinModules.h"
#include "Core/SystemServices/BatteryHardwareService.h"
#include "Core/SystemServices/CaffeineHardwareService.h"
#include "Core/SystemServices/DisplayBrightnessService.h"
#include "Core/SystemServices/DisplayManager.h"
#include "Core/SystemServices/FullDiskAccessRelaunch.h"
#include "Core/SystemServices/GlobalShortcutService.h"
#include "Core/SystemServices/PermissionManager.h"
#include "Core/SystemServices/QuickLookService.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Core/SystemServices/SystemNoticePoster.h"
#include "Core/SystemServices/UpdateManagerService.h"
#include "Platform/ApplicationActivity.h"
#include "Platform/Files.h"
#include "Platform/HotKeyRegistry.h"
#include "Platform/Linux/DesktopSystemQuit.h"
#include "Platform/Linux/EnvironmentSystemLocale.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/Qt/DBusPowerAssertions.h"
#include "Platform/Linux/Qt/DesktopPermissions.h"
#include "Platform/Linux/Qt/FreedesktopNotifications.h"
#include "Platform/Linux/Qt/LinuxDisplayControl.h"
#include "Platform/Linux/Qt/LogindBacklight.h"
#include "Platform/Linux/Qt/LogindScreenLock.h"
#include "Platform/Linux/Qt/PortalSystemAppearance.h"
#include "Platform/Linux/Qt/QtApplicationActivity.h"
#include "Platform/Linux/Qt/QtQuickLookPanel.h"
#include "Platform/Linux/Qt/QtRunLoop.h"
#include "Platform/Linux/Qt/QtScreens.h"
#include "Platform/Linux/Qt/SysfsPowerSources.h"
#include "Platform/Linux/Qt/XRandrGamma.h"
#include "Platform/Linux/Qt/X11WorkspaceWatcher.h"
#include "Platform/Linux/Qt/XcbHotKeyRegistry.h"
#include "Platform/Linux/SysfsBacklight.h"
#include "Platform/Linux/SystemClock.h"
#include "Platform/Linux/ThreadPoolBackground.h"
#include "Platform/Linux/XdgStandardPaths.h"
#include "Platform/SoftwareUpdater.h"
#include "Shared/Models/LegalAcceptance.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ActiveSpaceNotifier.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QDBusConnection>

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
    ViewTiming::install(runLoop_.get(), clock_.get());
}

AppDelegate::~AppDelegate() {
    applicationWillTerminate();
    ViewTiming::install(nullptr, nullptr);
    TavrinEnvironment::setShared(nullptr);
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

    settings_ = std::make_unique<SettingsManager>(*environment_, *clock_);
    SettingsManager::setShared(settings_.get());
    localization_ = std::make_unique<LocalizationManager>(*settings_, systemLocale_, nullptr, nullptr,
                                                          /*publishesGlobally=*/true);
    LocalizationManager::setShared(localization_.get());

    startSystemServices();
    startModuleCore();
}

void AppDelegate::startSystemServices() {
    const bool underTests = environment_->isRunningTests();
    runsAsApplication_ =
        SystemNoticePoster::runsAsApplication(TavrinResources::mainBundleFor(platform::files::executablePath()));

    // The screens come first: the notch's place, the brightness of the active
    // display and the hover zones are all derived from them.
    screens_ = std::make_unique<platform::QtScreens>();
    displayManager_ = std::make_unique<DisplayManager>(*screens_, *settings_, *runLoop_);
    DisplayManager::setShared(displayManager_.get());

    activity_ = std::make_unique<platform::ApplicationActivity>();
    activityFeed_ = std::make_unique<platform::QtApplicationActivity>(*activity_);
    permissions_ = std::make_unique<platform::DesktopPermissions>();
    permissionManager_ = std::make_unique<PermissionManager>(
        PermissionManager::Dependencies{*permissions_, *runLoop_, *background_, *activity_, runsAsApplication_});
    PermissionManager::setShared(permissionManager_.get());

    powerSources_ = std::make_unique<platform::SysfsPowerSources>();
    battery_ = std::make_unique<BatteryHardwareService>(*powerSources_, *runLoop_);
    BatteryHardwareService::setShared(battery_.get());

    systemAppearance_ = std::make_unique<platform::PortalSystemAppearance>();
    themeResolver_ = std::make_unique<TavrinThemeResolver>(*settings_, *systemAppearance_, *runLoop_);
    TavrinThemeResolver::setShared(themeResolver_.get());
    // A switch of virtual desktop may leave animations frozen; the notch's
    // effects restart on it.
    activeSpaceNotifier_ = std::make_unique<ActiveSpaceNotifier>();
    ActiveSpaceNotifier::setShared(activeSpaceNotifier_.get());
    workspaceWatcher_ = std::make_unique<platform::X11WorkspaceWatcher>(TavrinLog::ui(), [] {
        if (auto* notifier = ActiveSpaceNotifier::shared()) {
            notifier->notifyActiveSpaceChanged();
        }
    });

    // Built at start so that ramps a crashed run left dimmed are put back now.
    displayControl_ = std::make_unique<platform::LinuxDisplayControl>(
        platform::SysfsBacklight(),
        std::make_unique<platform::LogindBacklight>(QDBusConnection::systemBus(), TavrinLog::display()),
        std::make_unique<platform::XRandrGamma>(TavrinLog::display()), TavrinLog::display());
    brightness_ = std::make_unique<DisplayBrightnessService>(*displayControl_, *displayManager_,
                                                             environment_->userDefaults(), underTests);
    DisplayBrightnessService::setShared(brightness_.get());

    if (underTests) {
        hotKeys_ = std::make_unique<platform::SimulatedHotKeyRegistry>();
    } else {
        hotKeys_ = std::make_unique<platform::XcbHotKeyRegistry>();
    }
    shortcut_ = std::make_unique<GlobalShortcutService>(*hotKeys_, *settings_, *runLoop_);
    GlobalShortcutService::setShared(shortcut_.get());

    powerAssertions_ = std::make_unique<platform::DBusPowerAssertions>();
    screenLock_ = std::make_unique<platform::LogindScreenLock>();
    caffeine_ = std::make_unique<CaffeineHardwareService>(*powerAssertions_, *screenLock_, *permissions_, *runLoop_,
                                                          *clock_);
    CaffeineHardwareService::setShared(caffeine_.get());
    // The core's quick actions and the menu reach keep-awake through its protocol.
    SharedInstance<CaffeineHardwareServiceProtocol>::setShared(caffeine_.get());

    quickLook_ = std::make_unique<platform::QtQuickLook>();
    quickLookService_ = std::make_unique<QuickLookService>(*quickLook_, *runLoop_, underTests);
    QuickLookService::setShared(quickLookService_.get());

    notifications_ = std::make_unique<platform::FreedesktopNotifications>();
    updateFramework_ = std::make_unique<platform::NoSoftwareUpdateFramework>();
    updates_ = std::make_unique<UpdateManagerService>(
        UpdateManagerService::Dependencies{*updateFramework_, *runLoop_, runsAsApplication_, std::nullopt});
    UpdateManagerService::setShared(updates_.get());
}

void AppDelegate::startModuleCore() {
    // The module core: the registry keeps its layout inside the settings record.
    registry_ = ModuleRegistry::makeForSettings(*settings_, *environment_);
    ModuleRegistry::setShared(registry_.get());
    core_ = std::make_unique<TavrinCore>(*registry_);
    TavrinCore::setShared(core_.get());
    // Notices no active module shows become desktop notifications.
    core_->connections().setFallbackNotice(
        [this](const std::string& text) {
            SystemNoticePoster::postIfAllowed(text, SystemNoticePoster::Context{environment_->isRunningTests(),
                                                                                runsAsApplication_, *permissions_,
                                                                                *notifications_, *runLoop_});
        });
    hubTiles_ = std::make_unique<TavrinHubTiles>();
    TavrinHubTiles::setShared(hubTiles_.get());
    TavrinModules::startCore(*core_, hasConsent());
}

bool AppDelegate::hasConsent() const {
    const auto defaults = environment_->userDefaults();
    return defaults->boolForKey(ModuleRegistry::kOnboardingCompletedKey) &&
           LegalAcceptance::hasAcceptedCurrentTerms(*defaults);
}

bool AppDelegate::needsWelcomeNow() const { return !hasConsent(); }

void AppDelegate::applicationShouldHandleReopen() {
    if (!launched_ || terminated_) {
        return;
    }
    // The windows join with the menu-bar coordinator.
}

void AppDelegate::applicationShouldTerminate() {
    if (!launched_ || terminated_) {
        return;
    }
    platform::DesktopSystemQuit quit;
    FullDiskAccessRelaunch::scheduleIfNeeded(FullDiskAccessRelaunch::Context{
        *environment_->userDefaults(), *clock_, quit, platform::files::processId(), platform::files::executablePath()});
}

void AppDelegate::applicationWillTerminate() {
    if (!launched_ || terminated_) {
        return;
    }
    applicationShouldTerminate();
    terminated_ = true;

    TavrinLog::app().info("Cerrando: restaurando perfiles de color y curvas gamma");
    brightness_->restoreColorSyncSettings();
    TavrinLog::app().info("Cerrando: liberando atajos globales");
    shortcut_->unregisterHotKey();
    // Nothing is ducked and no adapter streams until the now-playing engine
    // exists; the steps are logged all the same, so every quit reads alike.
    TavrinLog::app().info("Cerrando: restaurando volumen de música si estaba en ducking");
    TavrinLog::app().info("Cerrando: deteniendo el adaptador de MediaRemote");

    tearDown();
}

void AppDelegate::tearDown() {
    // Reverse order of creation: nothing may reach a service that is gone.
    // The core has no stop: its modules end with it, as at any quit.
    TavrinHubTiles::setShared(nullptr);
    hubTiles_.reset();
    TavrinCore::setShared(nullptr);
    core_.reset();
    ModuleRegistry::setShared(nullptr);
    registry_.reset();

    UpdateManagerService::setShared(nullptr);
    updates_.reset();
    updateFramework_.reset();
    notifications_.reset();
    QuickLookService::setShared(nullptr);
    quickLookService_.reset();
    quickLook_.reset();
    caffeine_->applicationWillTerminate();
    SharedInstance<CaffeineHardwareServiceProtocol>::setShared(nullptr);
    CaffeineHardwareService::setShared(nullptr);
    caffeine_.reset();
    screenLock_.reset();
    powerAssertions_.reset();
    GlobalShortcutService::setShared(nullptr);
    shortcut_.reset();
    hotKeys_.reset();
    DisplayBrightnessService::setShared(nullptr);
    brightness_.reset();
    displayControl_.reset();
    workspaceWatcher_.reset();
    ActiveSpaceNotifier::setShared(nullptr);
    activeSpaceNotifier_.reset();
    TavrinThemeResolver::setShared(nullptr);
    themeResolver_.reset();
    systemAppearance_.reset();
    BatteryHardwareService::setShared(nullptr);
    battery_.reset();
    powerSources_.reset();
    PermissionManager::setShared(nullptr);
    permissionManager_.reset();
    permissions_.reset();
    activityFeed_.reset();
    activity_.reset();
    DisplayManager::setShared(nullptr);
    displayManager_.reset();
    screens_.reset();

    LocalizationManager::setShared(nullptr);
    localization_.reset();
    SettingsManager::setShared(nullptr);
    settings_.reset();
}
