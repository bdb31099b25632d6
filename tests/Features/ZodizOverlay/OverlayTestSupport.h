/*
 * Builds a ZodizOverlayViewModel over fakes, so a test can set each input and watch the model
 * react. The stubs defined here keep published values in memory, and most of their commands do
 * nothing; the remaining fakes come from the included headers. OverlayHarness owns them all, fills
 * the registry, passes everything to the model through services() and joins the HUD last. A test
 * then sets published values or picks a screen with the helpers, and turns the manual run loop
 * when posted work should happen.
 */
#pragma once

#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ManifestModule.h"
#include "Core/Modules/ModuleLayoutMigration.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/ModuleTestSupport.h"
#include "Core/Modules/TavrinContext.h"
#include "Core/SystemServices/BatteryServiceProtocol.h"
#include "Core/SystemServices/HoverDetectorServiceProtocol.h"
#include "Core/SystemServices/QuickLookServiceProtocol.h"
#include "Core/SystemServices/ScreensTestDoubles.h"
#include "Core/SystemServices/StubDisplayManager.h"
#include "Features/ZodizOverlay/ViewModels/ZodizOverlayViewModel.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/FakeHaptics.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/InMemorySettings.h"
#include "Support/ZodizServiceFakes.h"

#include <memory>
#include <optional>

namespace tavrin::testing {

// Reports an unknown battery until a test sets a value. A refresh changes nothing, so a reading
// stays exactly as the test left it.
class StubBattery final : public BatteryServiceProtocol {
public:
    // Handed out as a changeable reference, so the accessor the model reads through is also the
    // test's way to set the value.
    platform::Published<BatteryInfo>& batteryInfo() override { return info_; }
    void refreshBatteryInfo() override {}

private:
    platform::Published<BatteryInfo> info_{BatteryInfo::unknown()};
};

// Starting and stopping have no effect on the values, so a test can set hover or dragging whether
// or not the model has asked for monitoring.
class StubHover final : public HoverDetectorServiceProtocol {
public:
    platform::Published<bool>& isHovered() override { return hovered_; }
    platform::Published<bool>& isDraggingSlider() override { return dragging_; }
    // Ends the drag at once and ignores the number passed in, so nothing is left to wait for.
    void releaseDraggingSlider(double) override { dragging_.set(false); }
    void startMonitoring() override {}
    void stopMonitoring() override {}

private:
    platform::Published<bool> hovered_{false};
    platform::Published<bool> dragging_{false};
};

// Showing and hiding neither change the values nor leave a record. A test that needs an open
// preview sets isQuickLookOpen() itself.
class StubQuickLook final : public QuickLookServiceProtocol {
public:
    platform::Published<std::vector<std::filesystem::path>>& urls() override { return urls_; }
    platform::Published<std::optional<std::filesystem::path>>& selectedURL() override { return selected_; }
    platform::Published<bool>& isQuickLookOpen() override { return open_; }
    // The open flag stays false after this call, so code that waits for it to turn true must be
    // driven by the test.
    void show(const std::vector<std::filesystem::path>&,
              const std::optional<std::filesystem::path>&) override {}
    void hide() override {}

private:
    platform::Published<std::vector<std::filesystem::path>> urls_;
    platform::Published<std::optional<std::filesystem::path>> selected_;
    platform::Published<bool> open_{false};
};

// A screen with a camera housing of the given size.
inline ScreenZodizInfo zodizScreen(double width, double height) {
    // The height goes in twice: zodizScreen(200, 32) passes 32 both after the screen's rectangle
    // and after the width. The id differs from the one in usePlainScreen(), so going from one to
    // the other is also a change of display.
    return ScreenZodizInfo("display_1", std::nullopt, 1, "Pantalla", platform::Rect{0, 0, 1512, 982}, height,
                           true, width, height, true);
}

// The notch view model over fake services: every module registered and
// switched on, nothing hidden, default settings, no screen, the HUD service
// joined. Nothing posted to the run loop runs until the test turns it.
struct OverlayHarness {
    // The layout only says which modules are on; the modules themselves are registered in the
    // body, before the model is built on the registry.
    OverlayHarness()
        : registry(std::make_shared<InMemoryModuleLayoutStore>(layoutWithActive(
                       {TavrinModuleID::zodiz, TavrinModuleID::tray, TavrinModuleID::clipboard,
                        TavrinModuleID::monitor, TavrinModuleID::cleaner, TavrinModuleID::focus})),
                   [] { return ModuleLayoutMigration::newUserLayout(); }) {
        // Goes through every id and not just the active ones, so a test can switch on another
        // module later and find it registered.
        for (const auto id : TavrinModuleIDs::allCases) {
            registry.registerModule(std::make_shared<ManifestModule>(TavrinModuleManifest::manifest(id)));
        }
        // The callback reads the field each time it is asked, so a test can change reduceMotion
        // after construction. It holds a pointer to this harness, which therefore has to stay
        // where it is.
        model = std::make_unique<ZodizOverlayViewModel>(services(), loop, haptics,
                                                        [this] { return reduceMotion; });
        // The HUD service is built on the model and joins it afterwards.
        model->setHUDService(&hud);
    }

    // The fakes as the model takes them, without the HUD service.
    ZodizOverlayViewModel::Services services() {
        // Designated initialisers must follow the order in which Services declares its fields, so
        // a new service has to be added at the matching place.
        return ZodizOverlayViewModel::Services{.audioService = audio,
                                               .batteryService = battery,
                                               .hudService = nullptr,
                                               .hoverService = hover,
                                               .dragDetector = drags,
                                               .fileShelfService = shelf,
                                               .clipboardService = clipboard,
                                               .settingsManager = settings,
                                               .displayManager = displays,
                                               .shelfSharingService = sharing,
                                               .quickLookService = quickLook,
                                               .pomodoroService = pomodoro,
                                               .registry = registry,
                                               .noticeCenter = notices,
                                               .context = context,
                                               .keepAwake = keepAwake,
                                               .bootTimers = &bootTimers};
    }

    // The flag is set before the screen, so a subscriber told of the new screen already finds the
    // flag true. Passing no value gives the state of having the hardware but no active screen.
    void useHardwareZodiz(std::optional<ScreenZodizInfo> screen) {
        displays.hasHardwareZodiz().set(true);
        displays.activeScreenInfo().set(std::move(screen));
    }
    void usePlainScreen() {
        // Same order as above: the flag is already false when the plain screen is announced.
        displays.hasHardwareZodiz().set(false);
        // Both height places are 0, as there is no housing, while the width place still carries
        // 185.
        displays.activeScreenInfo().set(ScreenZodizInfo("display_2", std::nullopt, 2, "Externa",
                                                        platform::Rect{0, 0, 1920, 1080}, 0, false, 185, 0,
                                                        true));
    }

    ZodizOverlayViewModel& vm() { return *model; }

    FakeAudioMediaService audio;
    StubBattery battery;
    StubHover hover;
    FakeDragDetector drags;
    FakeFileShelf shelf;
    FakeClipboardMonitor clipboard;
    InMemorySettings settings;
    StubDisplayManager displays;
    FakeShelfSharing sharing;
    StubQuickLook quickLook;
    FakePomodoroTimer pomodoro;
    ModuleRegistry registry;
    FakeNoticeCenter notices;
    TavrinContext context;
    FakeKeepAwake keepAwake;
    platform::testing::FakeBootTimeScheduler bootTimers;
    platform::testing::ManualRunLoop loop;
    platform::testing::FakeHaptics haptics;
    // May be changed at any time; the model asks for it through the callback given at
    // construction.
    bool reduceMotion = false;
    screens_testing::StubHUD hud;
    // Declared last so that it is destroyed first, while the services it was built on still exist.
    // It is created in the constructor's body, when all the fakes above are ready.
    std::unique_ptr<ZodizOverlayViewModel> model;
};

} // namespace tavrin::testing
