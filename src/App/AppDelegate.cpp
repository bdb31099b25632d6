#include "App/AppDelegate.h"

#include "App/QtAppWindows.h"
#include "App/QtStatusItem.h"
#include "App/TavrinHubTileViews.h"
#include "App/ZodizPanel.h"
#include "App/ZodizPanelOwnerRelay.h"
#include "Core/Architecture/Installation.h"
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
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Features/Clipboard/Views/ClipboardWindowView.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Focus/Services/TaskManagerService.h"
#include "Features/Focus/Views/FocusOptionsView.h"
#include "Features/Focus/Views/FocusWindowView.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Features/MainWindow/Views/TavrinMainWindowView.h"
#include "Features/Monitor/Services/DrmBusyReader.h"
#include "Features/Monitor/Services/HomeVolumeCapacityReader.h"
#include "Features/Monitor/Services/MonitorSensorsService.h"
#include "Features/Monitor/Services/ProcApplicationsSampler.h"
#include "Features/Monitor/Services/ProcDiskstatsReader.h"
#include "Features/Monitor/Services/ProcNetDevReader.h"
#include "Features/Monitor/Services/ProcfsSystemSampleReader.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Features/Monitor/Services/ThermalZonesReader.h"
#include "Features/Monitor/Views/MonitorWindowView.h"
#include "Features/Onboarding/HubIntroPresenter.h"
#include "Features/Onboarding/Views/TavrinOnboardingView.h"
#include "Features/Tray/FileShelf/Models/FileShelfItem.h"
#include "Features/Tray/FileShelf/Services/DragDetectorService.h"
#include "Features/Tray/FileShelf/Services/FileShelfService.h"
#include "Features/Tray/FileShelf/Services/ShelfActionService.h"
#include "Features/Tray/FileShelf/Services/ShelfSharingService.h"
#include "Features/Tray/FileShelf/Services/ThumbnailService.h"
#include "Features/Tray/FileShelf/Views/ZodizFileShelfView.h"
#include "Features/Tray/Views/TrayWindowView.h"
#include "Features/Zodiz/Music/Services/AppleScriptRunner.h"
#include "Features/Zodiz/Music/Services/AudioMediaService.h"
#include "Features/Zodiz/Music/Services/DefaultAppleScriptExecutor.h"
#include "Features/Zodiz/Music/Services/MediaRemoteAdapterLocation.h"
#include "Features/Zodiz/Music/Services/MediaRemoteSource.h"
#include "Features/Zodiz/Notices/ZodizNoticeCenter.h"
#include "Features/ZodizOverlay/ViewModels/ZodizOverlayViewModel.h"
#include "Platform/Linux/InodeFileBookmarks.h"
#include "Platform/Linux/NoHaptics.h"
#include "Platform/Linux/NoNearbySharing.h"
#include "Platform/Linux/ProcMountTable.h"
#include "Platform/Linux/PulseAudioDevice.h"
#include "Platform/Linux/Qt/QtAlerts.h"
#include "Platform/Linux/Qt/QtFileTypes.h"
#include "Platform/Linux/Qt/QtPointerMonitor.h"
#include "Platform/Linux/Qt/X11GlobalClickMonitor.h"
#include "Platform/Linux/Qt/X11GlobalMouseEventMonitor.h"
#include "Platform/Linux/Qt/X11Pasteboard.h"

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
#include "Platform/Linux/CanberraSystemSounds.h"
#include "Platform/Linux/ChildProcessMediaSession.h"
#include "Platform/Linux/DesktopSystemQuit.h"
#include "Platform/Linux/EnvironmentSystemLocale.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/LinuxDisplayControl.h"
#include "Platform/Linux/ProcKernelFiles.h"
#include "Platform/Linux/Qt/DBusPowerAssertions.h"
#include "Platform/Linux/Qt/DesktopPermissions.h"
#include "Platform/Linux/Qt/DesktopThumbnails.h"
#include "Platform/Linux/Qt/DesktopWorkspace.h"
#include "Platform/Linux/Qt/FreedesktopNotifications.h"
#include "Platform/Linux/Qt/LogindBacklight.h"
#include "Platform/Linux/Qt/LogindScreenLock.h"
#include "Platform/Linux/Qt/LogindSystemSleep.h"
#include "Platform/Linux/Qt/MprisScriptRunner.h"
#include "Platform/Linux/Qt/PortalSystemAppearance.h"
#include "Platform/Linux/Qt/QtApplicationActivity.h"
#include "Platform/Linux/Qt/QtHttpClient.h"
#include "Platform/Linux/Qt/QtImageCodec.h"
#include "Platform/Linux/Qt/QtQuickLookPanel.h"
#include "Platform/Linux/Qt/QtRunLoop.h"
#include "Platform/Linux/Qt/QtScreens.h"
#include "Platform/Linux/Qt/SysfsPowerSources.h"
#include "Platform/Linux/Qt/TimerfdBootTimeScheduler.h"
#include "Platform/Linux/Qt/X11WorkspaceWatcher.h"
#include "Platform/Linux/Qt/XcbHotKeyRegistry.h"
#include "Platform/Linux/SysfsBacklight.h"
#include "Platform/Linux/SystemClock.h"
#include "Platform/Linux/ThreadPoolBackground.h"
#include "Platform/Linux/X11DragPasteboard.h"
#include "Platform/Linux/XRandrGamma.h"
#include "Platform/Linux/XdgStandardPaths.h"
#include "Platform/NoDragPasteboard.h"
#include "Platform/NoQuickLook.h"
#include "Platform/ReadOnlyAudioDevice.h"
#include "Platform/SimulatedDisplayControl.h"
#include "Platform/SoftwareUpdater.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ActiveSpaceNotifier.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QGuiApplication>

#include <optional>

namespace {

// The application's own defaults domain.
constexpr const char* kStandardSuiteName = "com.tavrin.zodiz";

// What a test run is given in place of the hardware and the desktop is
// chosen here, in one place: the services never ask which run this is.

// Built at start so that ramps a crashed run left dimmed are put back now. A
// test run reads the displays but never changes a backlight or a ramp.
std::unique_ptr<platform::DisplayControl> makeDisplayControl(bool underTests) {
    auto displays = std::make_unique<platform::LinuxDisplayControl>(
        platform::SysfsBacklight(),
        std::make_unique<platform::LogindBacklight>(QDBusConnection::systemBus(), TavrinLog::display()),
        std::make_unique<platform::XRandrGamma>(TavrinLog::display()), TavrinLog::display());
    if (underTests) {
        return std::make_unique<platform::SimulatedDisplayControl>(std::move(displays));
    }
    return displays;
}

// A test run opens no preview window.
std::unique_ptr<platform::QuickLook> makeQuickLook(bool underTests) {
    if (underTests) {
        return std::make_unique<platform::NoQuickLook>();
    }
    return std::make_unique<platform::QtQuickLook>();
}

// Another program's drag data is on the X server the application's windows
// are on; an offscreen run has none, whatever DISPLAY says.
std::unique_ptr<platform::DragPasteboard> makeDragPasteboard() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return std::make_unique<platform::NoDragPasteboard>();
    }
    return std::make_unique<platform::X11DragPasteboard>(std::string(), TavrinLog::fileShelf());
}

// A test run follows the sound server but never writes a volume or a mute.
std::unique_ptr<platform::AudioDevice> makeAudioDevice(platform::RunLoop& runLoop, bool underTests) {
    auto device = std::make_unique<platform::PulseAudioDevice>(runLoop, TavrinLog::media());
    if (underTests) {
        return std::make_unique<platform::ReadOnlyAudioDevice>(std::move(device));
    }
    return device;
}

// A test run grabs no key of the display server.
std::unique_ptr<platform::HotKeyRegistry> makeHotKeys(bool underTests) {
    if (underTests) {
        return std::make_unique<platform::SimulatedHotKeyRegistry>();
    }
    return std::make_unique<platform::XcbHotKeyRegistry>();
}

// Links between services, made at once and undone before either side goes.

// The theme follows the cover's colours and whether a track is shown. The
// resolver is built after the service and goes before it, taking its
// subscriptions along.
Installation followMusic(TavrinThemeResolver& theme, AudioMediaService& audio) {
    theme.observeMusic(
        [&audio](std::function<void(const std::optional<ArtworkColors>&)> handler) {
            return audio.artworkColors().subscribe(std::move(handler));
        },
        [&audio](std::function<void(const bool&)> handler) {
            return audio.currentTrack().subscribe(
                [handler = std::move(handler)](const std::optional<TrackInfo>& track) {
                    handler(track.has_value());
                });
        });
    return {};
}

// The service reads the modes of the streaming player only while the open
// notch shows its music page.
Installation musicPageOf(AudioMediaService& audio, ZodizOverlayViewModel& viewModel) {
    audio.isMusicPageActiveProvider = [&viewModel] {
        return viewModel.state().get() == ZodizState::expanded &&
               viewModel.activePage().get() == ZodizPage::music;
    };
    return Installation([&audio] { audio.isMusicPageActiveProvider = [] { return false; }; });
}

Installation showHUDOn(ZodizOverlayViewModel& viewModel, SystemHUDService& hud) {
    viewModel.setHUDService(&hud);
    return Installation([&viewModel] { viewModel.setHUDService(nullptr); });
}

// The open notch's settings: the hub window and its navigation come after
// the notch, so the settings button finds them when clicked.
void openNotchSettings() {
    if (TavrinWindowState::hasShared() && TavrinMenuBarCoordinator::hasShared()) {
        ZodizQuickActionRules::openZodizSettings(
            TavrinWindowState::shared(), [](TavrinWindowState::Section section) {
                TavrinMenuBarCoordinator::shared().openMainWindow(section);
            });
    }
}

// The onboarding window's content: the first-run flow on the registry and
// defaults the coordinator decides consent with. Its hub button opens the
// hub through the coordinator, which is built after the windows.
QtAppWindows::OnboardingContentBuilder onboardingView(std::shared_ptr<platform::UserDefaults> defaults,
                                                      ModuleRegistry& registry, const platform::Clock& clock,
                                                      LocalizationManager& localization) {
    return [defaults = std::move(defaults), &registry, &clock,
            &localization](const platform::OnboardingContent& content) -> std::unique_ptr<QWidget> {
        return std::make_unique<TavrinOnboardingView>(
            TavrinOnboardingView::Dependencies{
                .defaults = *defaults, .registry = registry, .clock = clock, .localization = localization},
            content.initialStep, content.onComplete, content.onClose, [] {
                if (TavrinMenuBarCoordinator::hasShared()) {
                    TavrinMenuBarCoordinator::shared().openMainWindow(TavrinWindowState::Section::home);
                }
            });
    };
}

Installation ownPanelThrough(ZodizPanelOwnerRelay& relay, const ZodizPanelCoordinator& panel) {
    relay.setOwner(&panel);
    return Installation([&relay] { relay.setOwner(nullptr); });
}

Installation toggleOnShortcut(GlobalShortcutService& shortcut, ZodizPanelCoordinator& panel) {
    shortcut.setOnShortcutTriggered([&panel] { panel.toggleZodiz(); });
    return Installation([&shortcut] { shortcut.setOnShortcutTriggered({}); });
}

// Keep-awake hands its inhibition back before it goes, so that the desktop's
// idle handling resumes at once.
Installation endsWithTheProgram(CaffeineHardwareService& caffeine) {
    return Installation([&caffeine] { caffeine.applicationWillTerminate(); });
}

} // namespace

struct AppDelegate::Foundation {
    Foundation(const platform::EnvironmentLookup& env, Options options)
        : options(std::move(options)), paths(std::make_shared<platform::XdgStandardPaths>(env)),
          defaults(std::make_shared<platform::FileUserDefaultsProvider>(paths->configHome() / "tavrin",
                                                                        kStandardSuiteName, &clock)),
          systemLocale(std::make_shared<platform::EnvironmentSystemLocale>(env)),
          environment(env, defaults, paths), environmentShared(TavrinEnvironment::install(environment)),
          viewTiming(ViewTiming::install(runLoop, clock)) {}

    Options options;
    std::shared_ptr<platform::StandardPaths> paths;
    platform::SystemClock clock;
    platform::QtRunLoop runLoop;
    std::shared_ptr<platform::UserDefaultsProvider> defaults;
    std::shared_ptr<platform::SystemLocale> systemLocale;
    TavrinEnvironment environment;
    Installation environmentShared;
    Installation viewTiming;
};

namespace {

// The desktop as this session has it; a test run shows the Trash only to the
// stand-in it was given, and otherwise not at all.
platform::DesktopWorkspace::Options workspaceOptions(const AppDelegate::Options& options, bool underTests) {
    auto desktop = platform::DesktopWorkspace::optionsFromEnvironment();
    if (options.showTrash) {
        desktop.showTrash = options.showTrash;
    } else if (underTests) {
        desktop.showTrash = [] { TavrinLog::app().info("Ejecución de prueba: no se abre la papelera"); };
    }
    return desktop;
}

} // namespace

struct AppDelegate::SystemServices {
    SystemServices(Foundation& foundation, platform::Background& background);

    SettingsManager settings;
    Installation settingsShared;
    LocalizationManager localization;
    Installation localizationShared;
    TavrinBranding branding;
    Installation brandingShared;

    bool runsAsApplication;
    // The fallback notice may be asked for as soon as the core runs.
    platform::FreedesktopNotifications notifications;
    // Deadlines that a suspend must not stretch (a notice's time on screen).
    platform::TimerfdBootTimeScheduler bootTimers;

    // The screens come first: the notch's place, the brightness of the active
    // display and the hover zones are all derived from them.
    platform::QtScreens screens;
    // What the rest of the system reads of them: as they are, unless the
    // options adjust them.
    std::unique_ptr<platform::Screens> adjustedScreens;
    DisplayManager displayManager;
    Installation displayManagerShared;

    // The hover zones ask the notch panel's owner, which is built further on
    // on the view model that reads the hover state: they reach it through a relay.
    platform::NoHaptics haptics;
    platform::QtPointerMonitor pointer;
    ZodizPanelOwnerRelay panelOwner;
    std::shared_ptr<DefaultZodizHotZoneProvider> hotZones;
    Installation hotZonesShared;
    HoverDetectorService hover;
    Installation hoverShared;

    platform::ApplicationActivity activity;
    platform::QtApplicationActivity activityFeed;
    platform::DesktopPermissions permissions;
    PermissionManager permissionManager;
    Installation permissionManagerShared;

    platform::SysfsPowerSources powerSources;
    BatteryHardwareService battery;
    Installation batteryShared;

    // The now-playing engine: the desktop's players and entries, requests to
    // a player over MPRIS (one at a time, off the main thread), cover
    // downloads, and the adapter's child processes. A test run starts no
    // adapter, so nothing is ever shown.
    platform::QtImageCodec imageCodec;
    platform::DesktopWorkspace workspace;
    platform::QtHttpClient http;
    platform::MprisScriptRunner playerRequests;
    AppleScriptRunner scriptRunner;
    Installation scriptRunnerShared;
    platform::ChildProcessMediaSession mediaSession;
    AudioMediaService audio;
    Installation audioShared;

    // The theme follows the now-playing artwork.
    platform::PortalSystemAppearance systemAppearance;
    // Every animated view asks this at each change, and the ones that move by
    // themselves hear it flip, so the setting applies at once.
    Installation reducesMotion;
    TavrinThemeResolver themeResolver;
    Installation themeResolverShared;
    Installation themeFollowsMusic;
    // A switch of virtual desktop may leave animations frozen; the notch's
    // effects restart on it.
    ActiveSpaceNotifier activeSpaceNotifier;
    Installation activeSpaceNotifierShared;
    platform::X11WorkspaceWatcher workspaceWatcher;

    std::unique_ptr<platform::DisplayControl> displayControl;
    DisplayBrightnessService brightness;
    Installation brightnessShared;

    platform::DBusPowerAssertions powerAssertions;
    platform::LogindScreenLock screenLock;
    CaffeineHardwareService caffeine;
    Installation caffeineShared;
    // The core's quick actions and the menu reach keep-awake through its protocol.
    Installation keepAwakeShared;
    Installation caffeineEnds;

    std::unique_ptr<platform::QuickLook> quickLook;
    QuickLookService quickLookService;
    Installation quickLookServiceShared;
};

AppDelegate::SystemServices::SystemServices(Foundation& foundation, platform::Background& background)
    : settings(foundation.environment, foundation.clock), settingsShared(SettingsManager::install(settings)),
      localization(settings, foundation.systemLocale, nullptr, nullptr, /*publishesGlobally=*/true),
      localizationShared(LocalizationManager::install(localization)),
      branding(TavrinInfoDictionary::ofBundle(*TavrinResources::tavrinResources())),
      brandingShared(TavrinBranding::install(branding)),
      runsAsApplication(SystemNoticePoster::runsAsApplication(
          TavrinResources::mainBundleFor(platform::files::executablePath()))),
      bootTimers(TavrinLog::app()),
      adjustedScreens(foundation.options.adjustScreens ? foundation.options.adjustScreens(screens) : nullptr),
      displayManager(adjustedScreens ? *adjustedScreens : screens, settings, foundation.runLoop),
      displayManagerShared(DisplayManager::install(displayManager)), haptics(TavrinLog::ui()),
      pointer(TavrinLog::ui()),
      hotZones(std::make_shared<DefaultZodizHotZoneProvider>(displayManager, panelOwner)),
      hotZonesShared(DefaultZodizHotZoneProvider::install(*hotZones)),
      hover(hotZones, pointer, foundation.runLoop, foundation.environment),
      hoverShared(HoverDetectorService::install(hover)), activityFeed(activity),
      permissionManager(PermissionManager::Dependencies{.permissions = permissions,
                                                        .runLoop = foundation.runLoop,
                                                        .background = background,
                                                        .activity = activity,
                                                        .runsAsApplication = runsAsApplication}),
      permissionManagerShared(PermissionManager::install(permissionManager)),
      battery(powerSources, foundation.runLoop), batteryShared(BatteryHardwareService::install(battery)),
      workspace(TavrinLog::media(), background, foundation.runLoop,
                workspaceOptions(foundation.options, foundation.environment.isRunningTests())),
      scriptRunner(std::make_unique<DefaultAppleScriptExecutor>(
                       playerRequests, background,
                       DefaultAppleScriptExecutor::onboardingGate(foundation.environment.userDefaults())),
                   foundation.runLoop),
      scriptRunnerShared(AppleScriptRunner::install(scriptRunner)),
      audio(AudioMediaService::Dependencies{
          .runLoop = foundation.runLoop,
          .clock = foundation.clock,
          .scriptRunner = scriptRunner,
          .workspace = workspace,
          .http = http,
          .codec = imageCodec,
          .background = background,
          .settingsManager = &settings,
          .canFetchArtwork = {},
          .defaults = foundation.environment.userDefaults(),
          .source = std::make_unique<MediaRemoteSource>(
              !foundation.environment.isRunningTests(),
              MediaRemoteAdapterLocation::besideApplication(mediaSession), mediaSession, foundation.runLoop,
              imageCodec, workspace.nameLookup()),
          .isRunningInTestEnvironment = foundation.environment.isRunningTests()}),
      audioShared(AudioMediaService::install(audio)),
      reducesMotion(ViewTiming::installReducesMotion(systemAppearance)),
      themeResolver(settings, systemAppearance, foundation.runLoop),
      themeResolverShared(TavrinThemeResolver::install(themeResolver)),
      themeFollowsMusic(followMusic(themeResolver, audio)),
      activeSpaceNotifierShared(ActiveSpaceNotifier::install(activeSpaceNotifier)),
      workspaceWatcher(TavrinLog::ui(),
                       [notifier = &activeSpaceNotifier] { notifier->notifyActiveSpaceChanged(); }),
      displayControl(makeDisplayControl(foundation.environment.isRunningTests())),
      brightness(*displayControl, displayManager, foundation.environment.userDefaults()),
      brightnessShared(DisplayBrightnessService::install(brightness)),
      caffeine(powerAssertions, screenLock, permissions, foundation.runLoop, foundation.clock),
      caffeineShared(CaffeineHardwareService::install(caffeine)),
      keepAwakeShared(SharedInstance<CaffeineHardwareServiceProtocol>::install(caffeine)),
      caffeineEnds(endsWithTheProgram(caffeine)),
      quickLook(makeQuickLook(foundation.environment.isRunningTests())),
      quickLookService(*quickLook, foundation.runLoop),
      quickLookServiceShared(QuickLookService::install(quickLookService)) {}

// Built after the services, before the notch: the notch view model reads the
// registry and the core's context, so both exist (without running anything)
// before it.
struct AppDelegate::ModuleCore {
    ModuleCore(Foundation& foundation, SystemServices& services);

    // The registry keeps its layout inside the settings record.
    std::unique_ptr<ModuleRegistry> registry;
    Installation registryShared;
    TavrinCore core;
    Installation coreShared;
    TavrinHubTiles hubTiles;
    Installation hubTilesShared;
};

namespace {

// Notices no active module shows become desktop notifications. A test run
// shows none, and so never asks whether it may.
ConnectionsEngine::FallbackNotice desktopNotices(platform::RunLoop& main, platform::Permissions& permissions,
                                                 platform::UserNotifications* notifications,
                                                 bool runsAsApplication) {
    return [&main, &permissions, notifications, runsAsApplication](const std::string& text) {
        SystemNoticePoster::postIfAllowed(text, {.runsAsApplication = runsAsApplication,
                                                 .permissions = permissions,
                                                 .notifications = notifications,
                                                 .main = main});
    };
}

} // namespace

AppDelegate::ModuleCore::ModuleCore(Foundation& foundation, SystemServices& services)
    : registry(ModuleRegistry::makeForSettings(services.settings, foundation.environment)),
      registryShared(ModuleRegistry::install(*registry)),
      core(*registry,
           foundation.options.desktopNotice
               ? ConnectionsEngine::FallbackNotice(foundation.options.desktopNotice)
               : desktopNotices(foundation.runLoop, services.permissions,
                                foundation.environment.isRunningTests() ? nullptr : &services.notifications,
                                services.runsAsApplication)),
      coreShared(TavrinCore::install(core)), hubTilesShared(TavrinHubTiles::install(hubTiles)) {}

namespace {

// The timer's phase ends ask the module that serves the music, if any, to
// lower it for a moment; the core may not run yet when the timer is built.
void duckMusic() {
    if (TavrinCore::hasShared()) {
        (void)TavrinCore::shared().actions().perform(TavrinAction::duckMusic());
    }
}

} // namespace

// The focus engine: the timer with its history and block log, and the task
// list. Built before the notch, whose closed state and pomodoro page read the
// timer. A test run plays no sound and posts no notification.
struct AppDelegate::Focus {
    Focus(Foundation& foundation, SystemServices& services, platform::Background& background);

    // While a phase runs the machine's sleep waits for the timer, which
    // pauses and writes its snapshot before the delay is let go.
    platform::LogindSystemSleep sleep;
    std::unique_ptr<platform::SystemSounds> sounds;
    PomodoroTimerService timer;
    Installation timerShared;
    Installation sleepFollowsTimer;
    TaskManagerService tasks;
    Installation tasksShared;
};

AppDelegate::Focus::Focus(Foundation& foundation, SystemServices& services, platform::Background& background)
    : sounds(foundation.environment.isRunningTests() ? nullptr
                                                     : std::make_unique<platform::CanberraSystemSounds>()),
      timer(PomodoroTimerService::Dependencies{
          .history = nullptr,
          .sessionLog = nullptr,
          .dataDirectory = foundation.environment.dataDirectory(),
          .background = &background,
          .configuration = PomodoroConfiguration::defaultConfiguration(),
          .settingsManager = &services.settings,
          .defaults = foundation.environment.userDefaults(),
          .highlightDuration = PomodoroTimerService::kDefaultHighlightDuration,
          .clock = &foundation.clock,
          .runLoop = &foundation.runLoop,
          .bootTime = &services.bootTimers,
          .playSound = sounds ? PomodoroTimerService::PlaySound(
                                    [sounds = sounds.get()](const std::string& name) { sounds->play(name); })
                              : PomodoroTimerService::PlaySound(),
          // Under tests the music is left alone, as sounds and notices are.
          .duckMusic = foundation.environment.isRunningTests() ? std::function<void()>()
                                                               : std::function<void()>(&duckMusic),
          .notifications = foundation.environment.isRunningTests() || !services.runsAsApplication
                               ? nullptr
                               : &services.notifications}),
      timerShared(PomodoroTimerService::install(timer)), sleepFollowsTimer(timer.followSystemSleep(sleep)),
      tasks(std::nullopt, TaskManagerService::Dependencies{background, foundation.runLoop, foundation.clock}),
      tasksShared(TaskManagerService::install(tasks)) {}

// The clipboard engine: built before the notch, which polls it as it opens,
// and before the core starts, whose clipboard module watches its lists. It
// follows the settings from its first moment, so polling starts here when
// the clipboard is on.
struct AppDelegate::Clipboard {
    Clipboard(Foundation& foundation, SystemServices& services, platform::Background& background)
        : service(ClipboardMonitorService::Dependencies{.pasteboard = pasteboard,
                                                        .runLoop = foundation.runLoop,
                                                        .clock = foundation.clock,
                                                        .background = background,
                                                        .bootTimers = services.bootTimers,
                                                        .imageCodec = &services.imageCodec,
                                                        .storageURL = std::nullopt,
                                                        .settingsManager = &services.settings}),
          serviceShared(ClipboardMonitorService::install(service)) {}

    platform::X11Pasteboard pasteboard;
    ClipboardMonitorService service;
    Installation serviceShared;
};

// The file tray's engine. The shelf comes right after the services the
// HUD stands on and before the notch, whose view model follows the shelf and
// the sharing flag from its first moment: building it loads "fileshelf.json"
// and checks each entry against the disk, on the main thread, as the shelf is
// small (30 entries at most). Linux sends nothing to devices nearby, so
// every share ends in the "not available" notice.
struct AppDelegate::Tray {
    Tray(Foundation& foundation, SystemServices& services, Clipboard& clipboard,
         platform::Background& background);

    platform::InodeFileBookmarks bookmarks;
    platform::ProcMountTable mounts;
    platform::QtFileTypes fileTypes;
    Installation fileTypesInstalled;
    FileShelfService shelf;
    Installation shelfShared;
    platform::QtAlerts alerts;
    ShelfActionService actions;
    Installation actionsShared;
    platform::NoNearbySharing nearby;
    ShelfSharingService sharing;
    Installation sharingShared;
};

AppDelegate::Tray::Tray(Foundation& foundation, SystemServices& services, Clipboard& clipboard,
                        platform::Background& background)
    : fileTypesInstalled(FileShelfItem::installFileTypes(fileTypes)),
      shelf(std::nullopt, foundation.paths->home(),
            FileShelfService::Dependencies{.background = background,
                                           .runLoop = foundation.runLoop,
                                           .clock = foundation.clock,
                                           .bookmarks = bookmarks,
                                           .mounts = mounts}),
      shelfShared(FileShelfService::install(shelf)),
      actions(ShelfActionService::Dependencies{.workspace = services.workspace,
                                               .pasteboard = clipboard.pasteboard,
                                               .alerts = alerts,
                                               .bookmarks = bookmarks,
                                               .fileTypes = &fileTypes}),
      actionsShared(ShelfActionService::install(actions)), sharing(nearby, bookmarks),
      sharingShared(ShelfSharingService::install(sharing)) {}

struct AppDelegate::Notch {
    Notch(Foundation& foundation, SystemServices& services, ModuleCore& modules, Clipboard& clipboard,
          Focus& focus, Tray& tray);

    // File drags of other applications toward the notch, followed while the
    // shelf is on; built before the view model, which takes its callbacks.
    platform::X11GlobalMouseEventMonitor dragEvents;
    std::unique_ptr<platform::DragPasteboard> dragPasteboard;
    DragDetectorService drags;
    Installation dragsShared;
    // The notch module hands its notices here; the view model shows them.
    ZodizNoticeCenter notices;
    Installation noticesShared;
    ZodizOverlayViewModel viewModel;
    Installation musicPage;
    // The HUD shows on the notch, so it is built on the view model and then handed back to it.
    std::unique_ptr<platform::AudioDevice> audioDevice;
    SystemAudioDevice systemAudio;
    SystemHUDService hud;
    Installation hudShared;
    Installation hudOnViewModel;
    ZodizGestureCoordinator gestures;
    Installation gesturesShared;

    platform::X11GlobalClickMonitor clickMonitor;
    ZodizPanelCoordinator panel;
    Installation panelShared;
    // From here on the hover zones reach the panel's owner through the relay.
    Installation panelOwned;

    std::unique_ptr<platform::HotKeyRegistry> hotKeys;
    GlobalShortcutService shortcut;
    Installation shortcutShared;
    Installation shortcutToggles;
};

AppDelegate::Notch::Notch(Foundation& foundation, SystemServices& services, ModuleCore& modules,
                          Clipboard& clipboard, Focus& focus, Tray& tray)
    : dragEvents(TavrinLog::fileShelf()), dragPasteboard(makeDragPasteboard()),
      drags(DragDetectorService::Dependencies{
          .monitor = dragEvents,
          .dragPasteboard = *dragPasteboard,
          .runLoop = foundation.runLoop,
          .activeScreenFrame = [&displays = services.displayManager] { return displays.activeScreenFrame(); },
          .settingsManager = &services.settings}),
      dragsShared(DragDetectorService::install(drags)), notices(services.bootTimers, services.workspace),
      noticesShared(ZodizNoticeCenter::install(notices)),
      viewModel(ZodizOverlayViewModel::Services{.audioService = services.audio,
                                                .batteryService = services.battery,
                                                .hudService = nullptr,
                                                .hoverService = services.hover,
                                                .dragDetector = drags,
                                                .fileShelfService = tray.shelf,
                                                .clipboardService = clipboard.service,
                                                .settingsManager = services.settings,
                                                .displayManager = services.displayManager,
                                                .shelfSharingService = tray.sharing,
                                                .quickLookService = services.quickLookService,
                                                .pomodoroService = focus.timer,
                                                .registry = *modules.registry,
                                                .noticeCenter = notices,
                                                .context = modules.core.context(),
                                                .keepAwake = services.caffeine,
                                                .bootTimers = &services.bootTimers},
                foundation.runLoop, services.haptics,
                [appearance = &services.systemAppearance] { return appearance->reduceMotion(); }),
      musicPage(musicPageOf(services.audio, viewModel)),
      audioDevice(makeAudioDevice(foundation.runLoop, foundation.environment.isRunningTests())),
      systemAudio(*audioDevice), hud(systemAudio, *audioDevice, services.brightness, viewModel,
                                     services.settings, foundation.runLoop, foundation.clock),
      hudShared(SystemHUDService::install(hud)), hudOnViewModel(showHUDOn(viewModel, hud)),
      gestures(&viewModel, hud, services.brightness, services.haptics, foundation.runLoop, foundation.clock),
      gesturesShared(ZodizGestureCoordinator::install(gestures)), clickMonitor(TavrinLog::ui()),
      panel(ZodizPanelCoordinator::Dependencies{
          .viewModel = viewModel,
          .displayManager = services.displayManager,
          .registry = *modules.registry,
          .userDefaults = foundation.environment.userDefaults(),
          .makePanel = ZodizPanel::factory(
              services.localization, services.themeResolver, viewModel,
              ZodizQuickActionServices{.caffeine = services.caffeine,
                                       .permissions = services.permissionManager,
                                       .perform =
                                           [&core = modules.core](const TavrinAction& action) {
                                               return core.actions().perform(action);
                                           },
                                       .openSettings = openNotchSettings}),
          .gestures = &gestures,
          .clickMonitor = clickMonitor,
          .runLoop = foundation.runLoop}),
      panelShared(ZodizPanelCoordinator::install(panel)),
      panelOwned(ownPanelThrough(services.panelOwner, panel)),
      hotKeys(
          makeHotKeys(foundation.environment.isRunningTests() && !foundation.options.grabsHotKeysUnderTests)),
      shortcut(*hotKeys, services.settings, foundation.runLoop),
      shortcutShared(GlobalShortcutService::install(shortcut)),
      shortcutToggles(toggleOnShortcut(shortcut, panel)) {}

namespace {

// The sensors of the live views share one instance of the kernel's files:
// they read within one sample at a time.
MonitorSensorsService::Readers sensorReaders(const std::shared_ptr<platform::KernelFiles>& files) {
    return {.gpu = std::make_shared<DrmBusyReader>(files),
            .interfaces = std::make_shared<ProcNetDevReader>(files),
            .processes = std::make_shared<ProcApplicationsSampler>(files),
            .disks = std::make_shared<ProcDiskstatsReader>(files),
            .thermalState = std::make_shared<ThermalZonesReader>(files)};
}

} // namespace

// The monitor engine: the machine's readings and the costlier sensors of
// the live views. Neither samples until a view or the monitor module asks.
// Each service reads the kernel's files through an instance of its own: one
// is never used from two threads at once.
struct AppDelegate::Monitor {
    Monitor(Foundation& foundation, SystemServices& services, Notch& notch, platform::Background& background);

    SystemMonitorService system;
    Installation systemShared;
    MonitorSensorsService sensors;
    Installation sensorsShared;
    // The notch's system-monitor page views the service: the panel hides
    // first, so that the page stops viewing while the service is there.
    Installation notchPageLetsGo;
};

AppDelegate::Monitor::Monitor(Foundation& foundation, SystemServices& services, Notch& notch,
                              platform::Background& background)
    : system(SystemMonitorService::Dependencies{
          .runLoop = foundation.runLoop,
          .clock = foundation.clock,
          .background = background,
          .reader = std::make_shared<ProcfsSystemSampleReader>("/proc"),
          .capacity = std::make_shared<HomeVolumeCapacityReader>(foundation.paths->home()),
          .battery = &services.battery,
          .thermal = std::make_shared<ThermalZonesReader>(std::make_shared<platform::ProcKernelFiles>())}),
      systemShared(SystemMonitorService::install(system)),
      sensors(sensorReaders(std::make_shared<platform::ProcKernelFiles>()), services.workspace,
              foundation.clock, foundation.runLoop, background),
      sensorsShared(MonitorSensorsService::install(sensors)),
      notchPageLetsGo([&notch] { notch.panel.hidePanel(); }) {}

namespace {

// The hub window's content, built at each opening over the shared state and
// services; the module pages host each module's own window views.
template <class ShellT, class FoundationT, class ServicesT, class ModulesT, class TrayT, class ClipboardT,
          class FocusT, class MonitorT>
QtAppWindows::HubContent hubView(ShellT& shell, FoundationT& foundation, ServicesT& services,
                                 ModulesT& modules, TrayT& tray, ClipboardT& clipboard, FocusT& focus,
                                 MonitorT& monitor) {
    return [&shell, &foundation, &services, &modules, &tray, &clipboard, &focus,
            &monitor]() -> std::unique_ptr<QWidget> {
        HubModuleViews views{
            .zodizNow = {},
            .trayFiles =
                [&tray, &services] {
                    return std::make_unique<TrayWindowView>(
                        tray.shelf, ZodizFileShelfView::Services{
                                        services.quickLookService, tray.sharing, services.bootTimers,
                                        [](const std::vector<std::filesystem::path>& urls) {
                                            if (ShelfActionService::hasShared()) {
                                                ShelfActionService::shared().copyFiles(urls);
                                            }
                                        }});
                },
            .clipboardTexts =
                [&clipboard, &services] {
                    return std::make_unique<ClipboardWindowView>(clipboard.service, false,
                                                                 services.bootTimers);
                },
            .clipboardImages =
                [&clipboard, &services] {
                    return std::make_unique<ClipboardWindowView>(clipboard.service, true,
                                                                 services.bootTimers);
                },
            .monitorLive = [] { return std::make_unique<MonitorWindowView>(); },
            .focusMain =
                [&focus, &services] {
                    return std::make_unique<FocusWindowView>(focus.tasks, focus.timer, services.bootTimers);
                },
            .focusOptions =
                [&services, &modules] {
                    return std::make_unique<FocusOptionsView>(services.settings, *modules.registry);
                },
        };
        return std::make_unique<TavrinMainWindowView>(TavrinMainWindowView::Dependencies{
            .state = shell.windowState,
            .themeResolver = services.themeResolver,
            .registry = *modules.registry,
            .intro = shell.intro,
            .appName = TavrinBranding::shared().appName(),
            .appVersion = TavrinBranding::shared().appVersion(),
            .monitor = monitor.system,
            .shelf = tray.shelf,
            .runLoop = foundation.runLoop,
            .bootTimers = services.bootTimers,
            .open = [&shell](TavrinWindowState::Section section) { shell.menuBar.openMainWindow(section); },
            .activate = [&shell] { shell.appWindows.activate(); },
            .moduleViews = std::move(views),
            .tiles = &TavrinHubTiles::shared(),
            .pageOverride = {},
        });
    };
}

} // namespace

struct AppDelegate::Shell {
    Shell(Foundation& foundation, SystemServices& services, ModuleCore& modules, Notch& notch, Tray& tray,
          Clipboard& clipboard, Focus& focus, Monitor& monitor);

    platform::NoSoftwareUpdateFramework updateFramework;
    UpdateManagerService updates;
    Installation updatesShared;
    TavrinWindowState windowState;
    Installation windowStateShared;
    HubIntroPresenter intro;
    Installation introShared;
    QtStatusItem statusItem;
    QtAppWindows appWindows;
    TavrinMenuBarCoordinator menuBar;
    Installation menuBarShared;
};

AppDelegate::Shell::Shell(Foundation& foundation, SystemServices& services, ModuleCore& modules, Notch& notch,
                          Tray& tray, Clipboard& clipboard, Focus& focus, Monitor& monitor)
    : updates(UpdateManagerService::Dependencies{.framework = updateFramework,
                                                 .main = foundation.runLoop,
                                                 .hasBundleIdentifier = services.runsAsApplication,
                                                 .properties = std::nullopt}),
      updatesShared(UpdateManagerService::install(updates)),
      windowStateShared(TavrinWindowState::install(windowState)),
      introShared(HubIntroPresenter::install(intro)), statusItem(services.systemAppearance),
      appWindows(QtAppWindows::Dependencies{
          .localization = services.localization,
          .appearance = services.systemAppearance,
          .themeResolver = services.themeResolver,
          .hubContent = hubView(*this, foundation, services, modules, tray, clipboard, focus, monitor),
          .onboardingContent = onboardingView(foundation.environment.userDefaults(), *modules.registry,
                                              foundation.clock, services.localization)}),
      menuBar(TavrinMenuBarCoordinator::Dependencies{
          .registry = *modules.registry,
          .core = modules.core,
          .settings = services.settings,
          .permissions = services.permissionManager,
          .localization = services.localization,
          .panel = notch.panel,
          .windowState = windowState,
          .defaults = foundation.environment.userDefaults(),
          .appVersion = [] { return TavrinBranding::shared().appVersion(); },
          .status = &MenuBarStatus::live,
          .statusItem = statusItem,
          .windows = appWindows,
          .screens = services.screens,
          .pointer = services.pointer,
          .runLoop = foundation.runLoop,
          // The ordinary quit: the event loop ends and the shutdown steps run.
          .quit = [] { QCoreApplication::exit(0); },
          // Problem reports need the report uploader, which the diagnostics bring.
          .hasProblemReportSender = [] { return false; },
          .showProblemReportForm = [] {}}),
      menuBarShared(TavrinMenuBarCoordinator::install(menuBar)) {}

namespace {

// The shelf's thumbnails: built before any tray view, which reads the cache
// at its first frame. A test run never asks the session's thumbnailer, which
// would write to the user's own thumbnail folder.
struct TrayThumbnails {
    TrayThumbnails(const std::filesystem::path& caches, bool underTests, platform::RunLoop& runLoop,
                   platform::Background& background)
        : service(std::make_shared<ThumbnailMemoryCache>(ThumbnailService::kSharedCacheCapacity),
                  std::make_shared<ThumbnailRequestCoalescer>(),
                  std::make_shared<platform::DesktopThumbnails>(
                      std::make_shared<platform::QtImageCodec>(),
                      platform::DesktopThumbnails::Options{
                          .cacheRoot = caches / "thumbnails",
                          .bus = underTests ? std::nullopt : std::optional(QDBusConnection::sessionBus())}),
                  runLoop, background),
          serviceShared(ThumbnailService::install(service)) {}

    ThumbnailService service;
    Installation serviceShared;
};

} // namespace

struct AppDelegate::Running {
    explicit Running(Foundation& foundation)
        : background(std::make_unique<platform::ThreadPoolBackground>()), services(foundation, *background),
          thumbnails(foundation.paths->caches(), foundation.environment.isRunningTests(), foundation.runLoop,
                     *background),
          modules(foundation, services), clipboard(foundation, services, *background),
          focus(foundation, services, *background), tray(foundation, services, clipboard, *background),
          notch(foundation, services, modules, clipboard, focus, tray),
          monitor(foundation, services, notch, *background) {}

    ~Running() {
        // Work already handed to the background still reads the services it
        // was given: let it finish, and take no more, before any of them goes.
        background.reset();
    }

    std::unique_ptr<platform::Background> background;
    SystemServices services;
    TrayThumbnails thumbnails;
    ModuleCore modules;
    Clipboard clipboard;
    Focus focus;
    Tray tray;
    Notch notch;
    Monitor monitor;
    // Built once the core runs: the menu and the windows show its state.
    std::optional<Shell> shell;
};

AppDelegate::AppDelegate() : AppDelegate(Options{}) {}

AppDelegate::AppDelegate(Options options)
    : foundation_(std::make_unique<Foundation>(platform::processEnvironment(), std::move(options))) {}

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
    TavrinModules::startCore(running_->modules.core, hasConsent(), TavrinHubTileViews::registerAll);
    auto& shell =
        running_->shell.emplace(*foundation_, running_->services, running_->modules, running_->notch,
                                running_->tray, running_->clipboard, running_->focus, running_->monitor);
    connectReportUploader();
    shell.menuBar.checkFirstLaunchOnboarding();
    if (!needsWelcomeNow() && !launchedAtLogin_) {
        shell.menuBar.openMainWindow(TavrinWindowState::Section::home);
    }
    offerCrashReportAfterLaunch();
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

    TavrinLog::app().info("Cerrando: restaurando perfiles de color y curvas gamma");
    running_->services.brightness.restoreColorSyncSettings();
    TavrinLog::app().info("Cerrando: liberando atajos globales");
    running_->notch.shortcut.unregisterHotKey();
    TavrinLog::app().info("Cerrando: restaurando volumen de música si estaba en ducking");
    running_->services.audio.restoreDuckedVolumeImmediately();
    TavrinLog::app().info("Cerrando: deteniendo el adaptador de MediaRemote");
    running_->services.audio.shutdown();
    // A removal still waiting for undo becomes final before the history is
    // written, so what the user removed stays removed after the restart.
    TavrinLog::app().info("Cerrando: guardando el historial del portapapeles");
    running_->clipboard.service.applicationWillTerminate();

    // The groups go in reverse order of their building, and so does every
    // member inside them: nothing reaches a service that is gone.
    running_.reset();
}
