/*
 * Assembles the notch: its view model, the volume and brightness display, gestures, the panel and
 * the global shortcut. Parts that need each other are built one after the other and joined
 * afterwards by small link functions, each returning an Installation that carries the undo step.
 * The shared services of the clipboard, shelf, music, focus and notice features must be available
 * before the constructor runs, since it asks for them directly. State changes of the view model
 * then flow back to the hover detector, and the shortcut toggles the panel.
 */
#include "App/Root/Notch.h"

#include "App/ZodizPanel.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/Architecture/TavrinMenuBarCoordinator.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Features/Tray/FileShelf/Services/DragDetectorService.h"
#include "Features/Tray/FileShelf/Services/FileShelfService.h"
#include "Features/Tray/FileShelf/Services/ShelfSharingService.h"
#include "Features/Zodiz/Music/Services/AudioMediaService.h"
#include "Features/Zodiz/Notices/ZodizNoticeCenter.h"
#include "Features/ZodizOverlay/ViewModels/ZodizQuickActionRules.h"
#include "Platform/HotKeyRegistry.h"
#include "Platform/Linux/PulseAudioDevice.h"
#include "Platform/Linux/Qt/XcbHotKeyRegistry.h"
#include "Platform/ReadOnlyAudioDevice.h"

namespace AppRoot {

namespace {

// A test run follows the sound server but never writes a volume or a mute.
std::unique_ptr<platform::AudioDevice> makeAudioDevice(platform::RunLoop& runLoop, bool underTests) {
    // The real device is made in both cases; a test run wraps it, and the wrapper takes ownership.
    auto device = std::make_unique<platform::PulseAudioDevice>(runLoop, TavrinLog::media());
    if (underTests) {
        return std::make_unique<platform::ReadOnlyAudioDevice>(std::move(device));
    }
    return device;
}

// A test run grabs no key of the display server.
std::unique_ptr<platform::HotKeyRegistry> makeHotKeys(bool underTests) {
    // The caller passes true only for a test run whose options do not ask for real keys. With
    // grabsHotKeysUnderTests set, a test run gets false here and so the real registry.
    if (underTests) {
        return std::make_unique<platform::SimulatedHotKeyRegistry>();
    }
    return std::make_unique<platform::XcbHotKeyRegistry>();
}

// Links between services, made at once and undone before either side goes.

// The service reads the modes of the streaming player only while the open
// notch shows its music page.
Installation musicPageOf(AudioMediaService& audio, ZodizOverlayViewModel& viewModel) {
    // Both conditions count: a closed notch whose last page was music answers false, and so does
    // an open notch on another page.
    audio.isMusicPageActiveProvider = [&viewModel] {
        return viewModel.state().get() == ZodizState::expanded &&
               viewModel.activePage().get() == ZodizPage::music;
    };
    // The provider is replaced by one that answers false, not cleared, so the audio service can go
    // on calling it after the view model is gone.
    return Installation([&audio] { audio.isMusicPageActiveProvider = [] { return false; }; });
}

// Closes a circle: the HUD service needs the view model to be built, so the view model starts with
// a null HUD and gets it here. The undo sets null again, leaving no pointer to a destroyed
// service.
Installation showHUDOn(ZodizOverlayViewModel& viewModel, SystemHUDService& hud) {
    viewModel.setHUDService(&hud);
    return Installation([&viewModel] { viewModel.setHUDService(nullptr); });
}

// The relay comes from the longer-lived services and exists before the panel; it has no owner
// again once the link is undone.
Installation ownPanelThrough(ZodizPanelOwnerRelay& relay, const ZodizPanelCoordinator& panel) {
    relay.setOwner(&panel);
    return Installation([&relay] { relay.setOwner(nullptr); });
}

// The zone the hover detector watches is derived from these; the pointer may
// rest while they change (wings that grow as music starts, a screen that
// comes or goes).
Installation refreshHoverZoneOn(HoverDetectorService& hover, ZodizOverlayViewModel& viewModel,
                                DisplayManager& displays) {
    // The set is shared with the undo closure, which keeps the four subscriptions alive until it
    // cancels them. They have to be cancelled while the hover service still exists, because each
    // callback refers to it.
    auto links = std::make_shared<platform::SubscriptionSet>();
    // Takes any argument because the four sources publish different types; the new value is
    // ignored and the detector works from the current facts.
    const auto changed = [&hover](const auto&) { hover.zoneFactsChanged(); };
    links->add(viewModel.state().subscribeChanges(changed));
    links->add(viewModel.currentSize().subscribeChanges(changed));
    links->add(displays.screens().subscribeChanges(changed));
    links->add(displays.activeScreenInfo().subscribeChanges(changed));
    // The relay reaches the view model only now.
    hover.zoneFactsChanged();
    return Installation([links] { links->cancelAll(); });
}

// The undo installs an empty callback, so a key pressed during teardown cannot reach a panel that
// is gone.
Installation toggleOnShortcut(GlobalShortcutService& shortcut, ZodizPanelCoordinator& panel) {
    shortcut.setOnShortcutTriggered([&panel] { panel.toggleZodiz(); });
    return Installation([&shortcut] { shortcut.setOnShortcutTriggered({}); });
}

// The open notch's settings: the hub window and its navigation come after
// the notch, so the settings button finds them when clicked.
void openNotchSettings() {
    // Checked at each click. Before both the window state and the menu bar coordinator exist, the
    // button does nothing.
    if (TavrinWindowState::hasShared() && TavrinMenuBarCoordinator::hasShared()) {
        ZodizQuickActionRules::openZodizSettings(
            TavrinWindowState::shared(), [](TavrinWindowState::Section section) {
                TavrinMenuBarCoordinator::shared().openMainWindow(section);
            });
    }
}

} // namespace

// The initialisers follow what depends on what: the view model first, then the audio device and
// the HUD, the gestures that use both, the panel that uses the gestures, and last the shortcut
// that toggles the panel. The view model starts without a HUD and receives it once hud is built.
// Reduced motion is passed as a question, not a value, so a change of the desktop setting during
// the run is seen at the next call.
Notch::Notch(Foundation& foundation, SystemServices& services, ModuleCore& modules,
             ZodizOverlayView::PageViews pageViews)
    : viewModel(ZodizOverlayViewModel::Services{.audioService = AudioMediaService::shared(),
                                                .batteryService = services.battery,
                                                .hudService = nullptr,
                                                .hoverService = services.hover,
                                                .dragDetector = DragDetectorService::shared(),
                                                .fileShelfService = FileShelfService::shared(),
                                                .clipboardService = ClipboardMonitorService::shared(),
                                                .settingsManager = services.settings,
                                                .displayManager = services.displayManager,
                                                .shelfSharingService = ShelfSharingService::shared(),
                                                .quickLookService = services.quickLookService,
                                                .pomodoroService = PomodoroTimerService::shared(),
                                                .registry = *modules.registry,
                                                .noticeCenter = ZodizNoticeCenter::shared(),
                                                .context = modules.core.context(),
                                                .keepAwake = services.caffeine,
                                                .bootTimers = &services.bootTimers},
                foundation.runLoop, services.haptics,
                [appearance = &services.systemAppearance] { return appearance->reduceMotion(); }),
      musicPage(musicPageOf(AudioMediaService::shared(), viewModel)),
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
              services.nativeWindows, services.localization, services.themeResolver, viewModel,
              ZodizQuickActionServices{.caffeine = services.caffeine,
                                       .permissions = services.permissionManager,
                                       .perform =
                                           [&core = modules.core](const TavrinAction& action) {
                                               return core.actions().perform(action);
                                           },
                                       .openSettings = openNotchSettings},
              std::move(pageViews)),
          .gestures = &gestures,
          .clickMonitor = clickMonitor,
          .runLoop = foundation.runLoop}),
      panelShared(ZodizPanelCoordinator::install(panel)),
      panelOwned(ownPanelThrough(services.panelOwner, panel)),
      hoverZoneFollows(refreshHoverZoneOn(services.hover, viewModel, services.displayManager)),
      hotKeys(
          makeHotKeys(foundation.environment.isRunningTests() && !foundation.options.grabsHotKeysUnderTests)),
      shortcut(*hotKeys, services.settings, foundation.runLoop),
      shortcutShared(GlobalShortcutService::install(shortcut)),
      shortcutToggles(toggleOnShortcut(shortcut, panel)) {}

Notch::~Notch() = default;

// Gives the key combination back at quit, without waiting for the notch to be destroyed.
void Notch::applicationWillTerminate() {
    TavrinLog::app().info("Cerrando: liberando atajos globales");
    shortcut.unregisterHotKey();
}

} // namespace AppRoot
