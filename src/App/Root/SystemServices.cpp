#include "App/Root/SystemServices.h"

#include "Core/Architecture/SharedInstance.h"
#include "Core/Architecture/TavrinInfoDictionary.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/Architecture/TavrinResources.h"
#include "Core/SystemServices/SystemNoticePoster.h"
#include "Platform/Files.h"
#include "Platform/Linux/LinuxDisplayControl.h"
#include "Platform/Linux/Qt/LogindBacklight.h"
#include "Platform/Linux/Qt/QtQuickLookPanel.h"
#include "Platform/Linux/SysfsBacklight.h"
#include "Platform/Linux/XRandrGamma.h"
#include "Platform/NoQuickLook.h"
#include "Platform/SimulatedDisplayControl.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QDBusConnection>

namespace AppRoot {

namespace {

// What a test run is given in place of the hardware and the desktop is
// chosen in the root, in one place: the services never ask which run this is.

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

// Keep-awake hands its inhibition back before it goes, so that the desktop's
// idle handling resumes at once.
Installation endsWithTheProgram(CaffeineHardwareService& caffeine) {
    return Installation([&caffeine] { caffeine.applicationWillTerminate(); });
}

} // namespace

SystemServices::SystemServices(Foundation& foundation, platform::Background& background)
    : settings(foundation.environment, foundation.clock, &foundation.runLoop),
      settingsShared(SettingsManager::install(settings)),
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
      reducesMotion(ViewTiming::installReducesMotion(systemAppearance)),
      themeResolver(settings, systemAppearance, foundation.runLoop),
      themeResolverShared(TavrinThemeResolver::install(themeResolver)),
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

SystemServices::~SystemServices() = default;

void SystemServices::applicationWillTerminate() {
    TavrinLog::app().info("Cerrando: restaurando perfiles de color y curvas gamma");
    brightness.restoreColorSyncSettings();
}

} // namespace AppRoot
