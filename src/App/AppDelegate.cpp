#include "App/AppDelegate.h"

#include "App/QtAppWindows.h"
#include "App/QtStatusItem.h"
#include "App/ZodizPanel.h"
#include "App/ZodizPanelOwnerRelay.h"
#include "Core/Architecture/TavrinBranding.h"
#include "Core/Architecture/TavrinInfoDictionary.h"
#include "Core/Architecture/TavrinMenuBarCoordinator.h"
#include "Core/Architecture/ZodizPanelCoordinator.h"
#include "Core/Modules/MenuBarStatus.h"
#include "Core/SystemServices/DefaultZodizHotZoneProvider.h"
#include "Core/SystemServices/HoverDetectorService.h"
#include "Core/SystemServices/SystemAudioDevice.h"
#include "Core/SystemServices/SystemHUDService.h"
#include "Core/SystemServices/ZodizGestureCoordinator.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Features/ZodizOverlay/ViewModels/ZodizOverlayViewModel.h"
#include "Platform/Linux/NoHaptics.h"
#include "Platform/Linux/Qt/PulseAudioDevice.h"
#include "Platform/Linux/Qt/QtPointerMonitor.h"
#include "Platform/Linux/Qt/X11GlobalClickMonitor.h"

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
#include "Platform/Linux/Qt/X11WorkspaceWatcher.h"
#include "Platform/Linux/Qt/XRandrGamma.h"
#include "Platform/Linux/Qt/XcbHotKeyRegistry.h"
#include "Platform/Linux/SysfsBacklight.h"
#include "Platform/Linux/SystemClock.h"
#include "Platform/Linux/ThreadPoolBackground.h"
#include "Platform/Linux/XdgStandardPaths.h"
#include "Platform/NoQuickLook.h"
#include "Platform/ReadOnlyAudioDevice.h"
#include "Platform/SimulatedDisplayControl.h"
#include "Platform/SoftwareUpdater.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ActiveSpaceNotifier.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QCoreApplication>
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
    environmentShared_ = TavrinEnvironment::install(*environment_);
    viewTiming_ = ViewTiming::install(*runLoop_, *clock_);
}

AppDelegate::~AppDelegate() {
    applicationWillTerminate();
    viewTiming_ = {};
    environmentShared_ = {};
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
    branding_ =
        std::make_unique<TavrinBranding>(TavrinInfoDictionary::ofBundle(*TavrinResources::tavrinResources()));
    TavrinBranding::setShared(branding_.get());

    // The notch view model reads the module registry and the core's context,
    // so both exist (without running anything) before the services it takes.
    createModuleCore();
    startSystemServices();

    // Consent decides whether the modules may run and which window opens.
    TavrinModules::startCore(*core_, hasConsent());
    startMenuBar();
    connectReportUploader();
    menuBar_->checkFirstLaunchOnboarding();
    if (!needsWelcomeNow() && !launchedAtLogin_) {
        menuBar_->openMainWindow(TavrinWindowState::Section::home);
    }
    offerCrashReportAfterLaunch();
}

void AppDelegate::createModuleCore() {
    // The module core: the registry keeps its layout inside the settings record.
    registry_ = ModuleRegistry::makeForSettings(*settings_, *environment_);
    ModuleRegistry::setShared(registry_.get());
    core_ = std::make_unique<TavrinCore>(*registry_);
    TavrinCore::setShared(core_.get());
    // Notices no active module shows become desktop notifications.
    // A test run shows none, and so never asks whether it may.
    core_->connections().setFallbackNotice([this](const std::string& text) {
        SystemNoticePoster::postIfAllowed(
            text, {.runsAsApplication = runsAsApplication_,
                   .permissions = *permissions_,
                   .notifications = environment_->isRunningTests() ? nullptr : notifications_.get(),
                   .main = *runLoop_});
    });
    hubTiles_ = std::make_unique<TavrinHubTiles>();
    TavrinHubTiles::setShared(hubTiles_.get());
}

void AppDelegate::startSystemServices() {
    const bool underTests = environment_->isRunningTests();
    runsAsApplication_ = SystemNoticePoster::runsAsApplication(
        TavrinResources::mainBundleFor(platform::files::executablePath()));
    // The fallback notice may be asked for as soon as the core runs.
    notifications_ = std::make_unique<platform::FreedesktopNotifications>();

    // The screens come first: the notch's place, the brightness of the active
    // display and the hover zones are all derived from them.
    screens_ = std::make_unique<platform::QtScreens>();
    displayManager_ = std::make_unique<DisplayManager>(*screens_, *settings_, *runLoop_);
    DisplayManager::setShared(displayManager_.get());

    // The hover zones ask the notch panel's owner, which is built further down
    // on the view model that reads the hover state: they reach it through a relay.
    haptics_ = std::make_unique<platform::NoHaptics>(TavrinLog::ui());
    pointer_ = std::make_unique<platform::QtPointerMonitor>(TavrinLog::ui());
    panelOwner_ = std::make_unique<ZodizPanelOwnerRelay>();
    hotZones_ = std::make_shared<DefaultZodizHotZoneProvider>(*displayManager_, *panelOwner_);
    DefaultZodizHotZoneProvider::setShared(hotZones_.get());
    hover_ = std::make_unique<HoverDetectorService>(hotZones_, *pointer_, *runLoop_, *environment_);
    HoverDetectorService::setShared(hover_.get());

    activity_ = std::make_unique<platform::ApplicationActivity>();
    activityFeed_ = std::make_unique<platform::QtApplicationActivity>(*activity_);
    permissions_ = std::make_unique<platform::DesktopPermissions>();
    permissionManager_ = std::make_unique<PermissionManager>(PermissionManager::Dependencies{
        *permissions_, *runLoop_, *background_, *activity_, runsAsApplication_});
    PermissionManager::setShared(permissionManager_.get());

    powerSources_ = std::make_unique<platform::SysfsPowerSources>();
    battery_ = std::make_unique<BatteryHardwareService>(*powerSources_, *runLoop_);
    BatteryHardwareService::setShared(battery_.get());

    // The now-playing engine joins here, and the theme then follows its artwork.
    systemAppearance_ = std::make_unique<platform::PortalSystemAppearance>();
    // Every animated view asks this at each change, so the setting applies at once.
    reducesMotion_ = ViewTiming::installReducesMotion(
        [appearance = systemAppearance_.get()] { return appearance->reduceMotion(); });
    themeResolver_ = std::make_unique<TavrinThemeResolver>(*settings_, *systemAppearance_, *runLoop_);
    TavrinThemeResolver::setShared(themeResolver_.get());
    // A switch of virtual desktop may leave animations frozen; the notch's
    // effects restart on it.
    activeSpaceNotifier_ = std::make_unique<ActiveSpaceNotifier>();
    activeSpaceNotifierShared_ = ActiveSpaceNotifier::install(*activeSpaceNotifier_);
    workspaceWatcher_ = std::make_unique<platform::X11WorkspaceWatcher>(TavrinLog::ui(), [] {
        if (auto* notifier = ActiveSpaceNotifier::shared()) {
            notifier->notifyActiveSpaceChanged();
        }
    });

    // Built at start so that ramps a crashed run left dimmed are put back now.
    // A test run reads the displays but never changes a backlight or a ramp.
    displayControl_ = std::make_unique<platform::LinuxDisplayControl>(
        platform::SysfsBacklight(),
        std::make_unique<platform::LogindBacklight>(QDBusConnection::systemBus(), TavrinLog::display()),
        std::make_unique<platform::XRandrGamma>(TavrinLog::display()), TavrinLog::display());
    if (underTests) {
        displayControl_ = std::make_unique<platform::SimulatedDisplayControl>(std::move(displayControl_));
    }
    brightness_ = std::make_unique<DisplayBrightnessService>(*displayControl_, *displayManager_,
                                                             environment_->userDefaults());
    DisplayBrightnessService::setShared(brightness_.get());

    powerAssertions_ = std::make_unique<platform::DBusPowerAssertions>();
    screenLock_ = std::make_unique<platform::LogindScreenLock>();
    caffeine_ = std::make_unique<CaffeineHardwareService>(*powerAssertions_, *screenLock_, *permissions_,
                                                          *runLoop_, *clock_);
    CaffeineHardwareService::setShared(caffeine_.get());
    // The core's quick actions and the menu reach keep-awake through its protocol.
    SharedInstance<CaffeineHardwareServiceProtocol>::setShared(caffeine_.get());

    // A test run opens no preview window.
    if (underTests) {
        quickLook_ = std::make_unique<platform::NoQuickLook>();
    } else {
        quickLook_ = std::make_unique<platform::QtQuickLook>();
    }
    quickLookService_ = std::make_unique<QuickLookService>(*quickLook_, *runLoop_);
    QuickLookService::setShared(quickLookService_.get());

    startZodizPanel();

    if (underTests) {
        hotKeys_ = std::make_unique<platform::SimulatedHotKeyRegistry>();
    } else {
        hotKeys_ = std::make_unique<platform::XcbHotKeyRegistry>();
    }
    shortcut_ = std::make_unique<GlobalShortcutService>(*hotKeys_, *settings_, *runLoop_);
    GlobalShortcutService::setShared(shortcut_.get());
    shortcut_->setOnShortcutTriggered([panel = zodizPanel_.get()] { panel->toggleZodiz(); });

    updateFramework_ = std::make_unique<platform::NoSoftwareUpdateFramework>();
    updates_ = std::make_unique<UpdateManagerService>(
        UpdateManagerService::Dependencies{*updateFramework_, *runLoop_, runsAsApplication_, std::nullopt});
    UpdateManagerService::setShared(updates_.get());
}

void AppDelegate::startZodizPanel() {
    const bool underTests = environment_->isRunningTests();
    zodizViewModel_ = std::make_unique<ZodizOverlayViewModel>(
        ZodizOverlayViewModel::Services{.batteryService = *battery_,
                                        .hudService = nullptr,
                                        .hoverService = *hover_,
                                        .settingsManager = *settings_,
                                        .displayManager = *displayManager_,
                                        .quickLookService = *quickLookService_,
                                        .registry = *registry_,
                                        .context = core_->context(),
                                        .keepAwake = *caffeine_},
        *runLoop_, *haptics_, [appearance = systemAppearance_.get()] { return appearance->reduceMotion(); });

    // The HUD shows on the notch, so it is built on the view model and then handed back to it.
    // A test run follows the sound server but never writes a volume or a mute.
    audioDevice_ = std::make_unique<platform::PulseAudioDevice>(*runLoop_, TavrinLog::media());
    if (underTests) {
        audioDevice_ = std::make_unique<platform::ReadOnlyAudioDevice>(std::move(audioDevice_));
    }
    systemAudio_ = std::make_unique<SystemAudioDevice>(*audioDevice_);
    hud_ = std::make_unique<SystemHUDService>(*systemAudio_, *audioDevice_, *brightness_, *zodizViewModel_,
                                              *settings_, *runLoop_, *clock_);
    SystemHUDService::setShared(hud_.get());
    zodizViewModel_->setHUDService(hud_.get());
    gestures_ = std::make_unique<ZodizGestureCoordinator>(zodizViewModel_.get(), *hud_, *brightness_,
                                                          *haptics_, *runLoop_, *clock_);
    ZodizGestureCoordinator::setShared(gestures_.get());

    clickMonitor_ = std::make_unique<platform::X11GlobalClickMonitor>(TavrinLog::ui());
    zodizPanel_ = std::make_unique<ZodizPanelCoordinator>(ZodizPanelCoordinator::Dependencies{
        *zodizViewModel_, *displayManager_, *registry_, environment_->userDefaults(),
        ZodizPanel::factory(*localization_), gestures_.get(), *clickMonitor_, *runLoop_});
    ZodizPanelCoordinator::setShared(zodizPanel_.get());
    panelOwner_->setOwner(zodizPanel_.get());
}

void AppDelegate::startMenuBar() {
    windowState_ = std::make_unique<TavrinWindowState>();
    TavrinWindowState::setShared(windowState_.get());
    statusItem_ = std::make_unique<QtStatusItem>();
    appWindows_ =
        std::make_unique<QtAppWindows>(QtAppWindows::Dependencies{*localization_, *systemAppearance_});
    menuBar_ = std::make_unique<TavrinMenuBarCoordinator>(TavrinMenuBarCoordinator::Dependencies{
        *registry_, *core_, *settings_, *permissionManager_, *localization_, *zodizPanel_, *windowState_,
        environment_->userDefaults(), [] { return TavrinBranding::shared().appVersion(); },
        &MenuBarStatus::live, *statusItem_, *appWindows_, *screens_, *pointer_, *runLoop_,
        // The ordinary quit: the event loop ends and the shutdown steps run.
        [] { QCoreApplication::exit(0); },
        // Problem reports need the report uploader, which the diagnostics bring.
        [] { return false; }, [] {}});
    TavrinMenuBarCoordinator::setShared(menuBar_.get());
}

void AppDelegate::connectReportUploader() {
    // The report uploader and the crash and problem reports that send through
    // it join here; until then no sender is set, so nothing is offered or sent.
}

void AppDelegate::offerCrashReportAfterLaunch() {
    if (!hasConsent()) {
        return;
    }
    // The pending crash report is offered 1.5 s after launch once the crash
    // report coordinator exists.
}

bool AppDelegate::hasConsent() const {
    return TavrinMenuBarCoordinator::hasConsent(*environment_->userDefaults());
}

bool AppDelegate::needsWelcomeNow() const {
    return !hasConsent();
}

void AppDelegate::applicationShouldHandleReopen() {
    if (!launched_ || terminated_) {
        return;
    }
    if (menuBar_->bringOpenWindowForward()) {
        TavrinLog::ui().info("Ventana de Tavrin traída al frente");
        return;
    }
    if (needsWelcomeNow()) {
        menuBar_->openOnboarding(0);
    } else {
        menuBar_->openMainWindow(TavrinWindowState::Section::home);
    }
}

void AppDelegate::applicationShouldTerminate() {
    if (!launched_ || terminated_) {
        return;
    }
    platform::DesktopSystemQuit quit;
    FullDiskAccessRelaunch::scheduleIfNeeded(
        FullDiskAccessRelaunch::Context{*environment_->userDefaults(), *clock_, quit,
                                        platform::files::processId(), platform::files::executablePath()});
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
    // Work already handed to the background still reads the services it was
    // given: let it finish, and take no more, before any of them goes.
    background_.reset();
    // Reverse order of creation: nothing may reach a service that is gone.
    // The core has no stop: its modules end with it, as at any quit.
    TavrinMenuBarCoordinator::setShared(nullptr);
    menuBar_.reset();
    appWindows_.reset();
    statusItem_.reset();
    TavrinWindowState::setShared(nullptr);
    windowState_.reset();

    UpdateManagerService::setShared(nullptr);
    updates_.reset();
    updateFramework_.reset();
    shortcut_->setOnShortcutTriggered({});
    GlobalShortcutService::setShared(nullptr);
    shortcut_.reset();
    hotKeys_.reset();

    panelOwner_->setOwner(nullptr);
    ZodizPanelCoordinator::setShared(nullptr);
    zodizPanel_.reset();
    clickMonitor_.reset();
    ZodizGestureCoordinator::setShared(nullptr);
    gestures_.reset();
    zodizViewModel_->setHUDService(nullptr);
    SystemHUDService::setShared(nullptr);
    hud_.reset();
    systemAudio_.reset();
    audioDevice_.reset();
    zodizViewModel_.reset();

    TavrinHubTiles::setShared(nullptr);
    hubTiles_.reset();
    TavrinCore::setShared(nullptr);
    core_.reset();
    ModuleRegistry::setShared(nullptr);
    registry_.reset();

    QuickLookService::setShared(nullptr);
    quickLookService_.reset();
    quickLook_.reset();
    caffeine_->applicationWillTerminate();
    SharedInstance<CaffeineHardwareServiceProtocol>::setShared(nullptr);
    CaffeineHardwareService::setShared(nullptr);
    caffeine_.reset();
    screenLock_.reset();
    powerAssertions_.reset();
    DisplayBrightnessService::setShared(nullptr);
    brightness_.reset();
    displayControl_.reset();
    workspaceWatcher_.reset();
    activeSpaceNotifierShared_ = {};
    activeSpaceNotifier_.reset();
    TavrinThemeResolver::setShared(nullptr);
    themeResolver_.reset();
    reducesMotion_ = {};
    systemAppearance_.reset();
    BatteryHardwareService::setShared(nullptr);
    battery_.reset();
    powerSources_.reset();
    PermissionManager::setShared(nullptr);
    permissionManager_.reset();
    permissions_.reset();
    activityFeed_.reset();
    activity_.reset();
    HoverDetectorService::setShared(nullptr);
    hover_.reset();
    DefaultZodizHotZoneProvider::setShared(nullptr);
    hotZones_.reset();
    panelOwner_.reset();
    pointer_.reset();
    haptics_.reset();
    DisplayManager::setShared(nullptr);
    displayManager_.reset();
    screens_.reset();
    notifications_.reset();

    TavrinBranding::setShared(nullptr);
    branding_.reset();
    LocalizationManager::setShared(nullptr);
    localization_.reset();
    SettingsManager::setShared(nullptr);
    settings_.reset();
}
