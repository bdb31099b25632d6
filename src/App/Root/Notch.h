#pragma once

#include "App/Root/Foundation.h"
#include "App/Root/ModuleCore.h"
#include "App/Root/SystemServices.h"
#include "Core/Architecture/Installation.h"
#include "Core/Architecture/ZodizPanelCoordinator.h"
#include "Core/SystemServices/GlobalShortcutService.h"
#include "Core/SystemServices/SystemAudioDevice.h"
#include "Core/SystemServices/SystemHUDService.h"
#include "Core/SystemServices/ZodizGestureCoordinator.h"
#include "Features/ZodizOverlay/ViewModels/ZodizOverlayViewModel.h"
#include "Features/ZodizOverlay/Views/ZodizOverlayView.h"
#include "Platform/Linux/Qt/X11GlobalClickMonitor.h"

#include <memory>

namespace platform {
class AudioDevice;
class HotKeyRegistry;
} // namespace platform

namespace AppRoot {

// The notch: its view model over the modules' engines, the HUD and the
// gestures on it, the panel and the global shortcut that toggles it. Built
// after every engine, whose services its view model reads from its first
// moment, and gone before them.
struct Notch {
    Notch(Foundation& foundation, SystemServices& services, ModuleCore& modules,
          ZodizOverlayView::PageViews pageViews);
    ~Notch();

    // Lets the global shortcut's key go, at quit.
    void applicationWillTerminate();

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
    // The closed notch's hover zone follows the notch's state and size and the
    // active screen at once, without waiting for the pointer to move.
    Installation hoverZoneFollows;

    std::unique_ptr<platform::HotKeyRegistry> hotKeys;
    GlobalShortcutService shortcut;
    Installation shortcutShared;
    Installation shortcutToggles;
};

} // namespace AppRoot
