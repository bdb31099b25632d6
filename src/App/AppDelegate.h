#pragma once

#include "Core/Architecture/Installation.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioDevice;
class GlobalClickMonitor;
class Haptics;
class PointerMonitor;
class ApplicationActivity;
class Background;
class Clock;
class DisplayControl;
class HotKeyRegistry;
class Permissions;
class PowerAssertions;
class PowerSources;
class QtApplicationActivity;
class QuickLook;
class RunLoop;
class ScreenLock;
class Screens;
class SoftwareUpdateFramework;
class StandardPaths;
class SystemAppearance;
class SystemLocale;
class UserDefaultsProvider;
class UserNotifications;
class X11WorkspaceWatcher;
} // namespace platform

class ActiveSpaceNotifier;
class QtAppWindows;
class QtStatusItem;
class ZodizPanelOwnerRelay;

class BatteryHardwareService;
class DefaultZodizHotZoneProvider;
class HoverDetectorService;
class SystemAudioDevice;
class SystemHUDService;
class TavrinBranding;
class TavrinMenuBarCoordinator;
class TavrinWindowState;
class ZodizGestureCoordinator;
class ZodizOverlayViewModel;
class ZodizPanelCoordinator;
class CaffeineHardwareService;
class DisplayBrightnessService;
class DisplayManager;
class GlobalShortcutService;
class LocalizationManager;
class ModuleRegistry;
class PermissionManager;
class QuickLookService;
class SettingsManager;
class TavrinCore;
class TavrinEnvironment;
class TavrinHubTiles;
class TavrinThemeResolver;
class UpdateManagerService;

// The program's start-up and shutdown. It builds the real Linux backends and
// the shared services in their fixed order, hands each on explicitly and
// takes them down in reverse order at quit, logout or a termination signal.
class AppDelegate final {
public:
    AppDelegate();
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Reads how the program was started: "--login-item" is the argument the
    // autostart entry passes when the session starts it at login.
    void applicationWillFinishLaunching(const std::vector<std::string>& arguments);
    void applicationDidFinishLaunching();
    // The program was started again while running: bring a window forward or open one.
    void applicationShouldHandleReopen();
    // Arranges what must happen because of how the quit was asked for; never delays it.
    void applicationShouldTerminate();
    void applicationWillTerminate();

    // Onboarding must be shown: consent is missing. Read afresh at each use,
    // so accepting the terms changes the answer at once.
    bool needsWelcomeNow() const;

    static constexpr const char* kLoginItemArgument = "--login-item";

private:
    // Consent to run the modules: onboarding completed and the current terms
    // accepted; the terms are read only when the first holds.
    bool hasConsent() const;
    void createModuleCore();
    void startSystemServices();
    void startZodizPanel();
    void startMenuBar();
    // Crash and problem reports reach the report uploader once it exists.
    void connectReportUploader();
    void offerCrashReportAfterLaunch();
    void tearDown();

    std::shared_ptr<platform::StandardPaths> paths_;
    std::unique_ptr<platform::Clock> clock_;
    std::unique_ptr<platform::RunLoop> runLoop_;
    std::unique_ptr<platform::Background> background_;
    std::shared_ptr<platform::UserDefaultsProvider> defaults_;
    std::shared_ptr<platform::SystemLocale> systemLocale_;
    std::unique_ptr<TavrinEnvironment> environment_;
    Installation environmentShared_;
    Installation viewTiming_;
    std::unique_ptr<SettingsManager> settings_;
    std::unique_ptr<LocalizationManager> localization_;
    std::unique_ptr<TavrinBranding> branding_;

    // System services and the backends they stand on, in order of creation.
    bool runsAsApplication_ = false;
    std::unique_ptr<platform::Screens> screens_;
    std::unique_ptr<DisplayManager> displayManager_;
    std::unique_ptr<platform::ApplicationActivity> activity_;
    std::unique_ptr<platform::QtApplicationActivity> activityFeed_;
    std::unique_ptr<platform::Permissions> permissions_;
    std::unique_ptr<PermissionManager> permissionManager_;
    std::unique_ptr<platform::PowerSources> powerSources_;
    std::unique_ptr<BatteryHardwareService> battery_;
    std::unique_ptr<platform::SystemAppearance> systemAppearance_;
    Installation reducesMotion_;
    std::unique_ptr<TavrinThemeResolver> themeResolver_;
    std::unique_ptr<ActiveSpaceNotifier> activeSpaceNotifier_;
    Installation activeSpaceNotifierShared_;
    std::unique_ptr<platform::X11WorkspaceWatcher> workspaceWatcher_;
    std::unique_ptr<platform::DisplayControl> displayControl_;
    std::unique_ptr<DisplayBrightnessService> brightness_;
    std::unique_ptr<platform::HotKeyRegistry> hotKeys_;
    std::unique_ptr<GlobalShortcutService> shortcut_;
    std::unique_ptr<platform::PowerAssertions> powerAssertions_;
    std::unique_ptr<platform::ScreenLock> screenLock_;
    std::unique_ptr<CaffeineHardwareService> caffeine_;
    std::unique_ptr<platform::Haptics> haptics_;
    std::unique_ptr<platform::PointerMonitor> pointer_;
    std::unique_ptr<ZodizPanelOwnerRelay> panelOwner_;
    std::shared_ptr<DefaultZodizHotZoneProvider> hotZones_;
    std::unique_ptr<HoverDetectorService> hover_;
    std::unique_ptr<ZodizOverlayViewModel> zodizViewModel_;
    std::unique_ptr<platform::AudioDevice> audioDevice_;
    std::unique_ptr<SystemAudioDevice> systemAudio_;
    std::unique_ptr<SystemHUDService> hud_;
    std::unique_ptr<ZodizGestureCoordinator> gestures_;
    std::unique_ptr<platform::GlobalClickMonitor> clickMonitor_;
    std::unique_ptr<ZodizPanelCoordinator> zodizPanel_;
    std::unique_ptr<platform::QuickLook> quickLook_;
    std::unique_ptr<QuickLookService> quickLookService_;
    std::unique_ptr<platform::UserNotifications> notifications_;
    std::unique_ptr<platform::SoftwareUpdateFramework> updateFramework_;
    std::unique_ptr<UpdateManagerService> updates_;

    std::unique_ptr<ModuleRegistry> registry_;
    std::unique_ptr<TavrinCore> core_;
    std::unique_ptr<TavrinHubTiles> hubTiles_;
    std::unique_ptr<TavrinWindowState> windowState_;
    std::unique_ptr<QtStatusItem> statusItem_;
    std::unique_ptr<QtAppWindows> appWindows_;
    std::unique_ptr<TavrinMenuBarCoordinator> menuBar_;
    bool launchedAtLogin_ = false;
    bool launched_ = false;
    bool terminated_ = false;
};
