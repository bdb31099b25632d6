#pragma once

#include "App/Root/Foundation.h"
#include "App/Root/X11NativeWindows.h"
#include "App/ZodizPanelOwnerRelay.h"
#include "Core/Architecture/Installation.h"
#include "Core/Architecture/TavrinBranding.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/SystemServices/BatteryHardwareService.h"
#include "Core/SystemServices/CaffeineHardwareService.h"
#include "Core/SystemServices/DefaultZodizHotZoneProvider.h"
#include "Core/SystemServices/DisplayBrightnessService.h"
#include "Core/SystemServices/DisplayManager.h"
#include "Core/SystemServices/HoverDetectorService.h"
#include "Core/SystemServices/PermissionManager.h"
#include "Core/SystemServices/QuickLookService.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Platform/ApplicationActivity.h"
#include "Platform/Linux/NoHaptics.h"
#include "Platform/Linux/Qt/DBusPowerAssertions.h"
#include "Platform/Linux/Qt/DesktopPermissions.h"
#include "Platform/Linux/Qt/DesktopWorkspace.h"
#include "Platform/Linux/Qt/FreedesktopNotifications.h"
#include "Platform/Linux/Qt/LogindScreenLock.h"
#include "Platform/Linux/Qt/PortalSystemAppearance.h"
#include "Platform/Linux/Qt/QtApplicationActivity.h"
#include "Platform/Linux/Qt/QtImageCodec.h"
#include "Platform/Linux/Qt/QtPointerMonitor.h"
#include "Platform/Linux/Qt/QtScreens.h"
#include "Platform/Linux/Qt/SysfsPowerSources.h"
#include "Platform/Linux/Qt/TimerfdBootTimeScheduler.h"
#include "Platform/Linux/Qt/X11WorkspaceWatcher.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ActiveSpaceNotifier.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"

#include <memory>

namespace platform {
class Background;
class DisplayControl;
class QuickLook;
} // namespace platform

namespace AppRoot {

// Settings and texts, then the system services, each after the backends it
// stands on.
struct SystemServices {
    SystemServices(Foundation& foundation, platform::Background& background);
    ~SystemServices();

    // Puts the displays' colours and ramps back, at quit.
    void applicationWillTerminate();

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
    // What the program's own windows ask of the display server.
    X11NativeWindows nativeWindows;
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

    // Read by the now-playing engine, the clipboard and the hub.
    platform::QtImageCodec imageCodec;
    platform::DesktopWorkspace workspace;

    // The theme follows the now-playing artwork once the notch's engine runs.
    platform::PortalSystemAppearance systemAppearance;
    // Every animated view asks this at each change, and the ones that move by
    // themselves hear it flip, so the setting applies at once.
    Installation reducesMotion;
    TavrinThemeResolver themeResolver;
    Installation themeResolverShared;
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

} // namespace AppRoot
