/*
 * Provides in-memory doubles that keep their state in published values and plain public fields, so
 * a test can set up a situation directly and read back what a service did. Calls take effect at
 * once, with no timers or loop. Calls whose history matters are also logged in vectors or
 * counters, and calls without a bearing on these tests have empty bodies.
 */
#pragma once

// Small stand-ins for what the screen, hover and gesture services talk to.

#include "Core/SystemServices/DisplayBrightnessServiceProtocol.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Core/SystemServices/SystemHUDServiceProtocol.h"
#include "Core/SystemServices/ZodizPanelProviding.h"
#include "Core/SystemServices/ZodizPanelSurface.h"
#include "Platform/Testing/FakeScrollWheelMonitor.h"
#include "Support/HUDServiceState.h"
#include "Support/InMemorySettings.h"
#include "Support/StubZodizOverlay.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace screens_testing {

using StubSettings = tavrin::testing::InMemorySettings;

// The selection is stored as given, with no check that a screen with that identifier exists.
inline void selectScreen(StubSettings& settings, const std::string& selection) {
    settings.edit([&](TavrinSettings& record) { record.selectedScreenUUID = selection; });
}

class StubViewModel final : public tavrin::testing::StubZodizOverlay {
public:
    StubViewModel() { size_.set(platform::Size{200, 32}); }
    bool reducesMotion() const override { return reduceMotion; }
    std::vector<ZodizPage> visiblePages() const override { return pages; }
    bool goToNextPage() override { return step(+1); }
    bool goToPreviousPage() override { return step(-1); }
    // Each pull is logged even under reduced motion; only the visible offset is held back. A test
    // can so tell "never called" from "called but not shown".
    void applyRubberBand(double offset) override {
        pulls.push_back(offset);
        if (!reduceMotion) {
            offset_.set(offset);
        }
    }
    void resetRubberBand() override {
        ++resets;
        offset_.set(0);
    }

    std::vector<ZodizPage> pages{ZodizPage::music, ZodizPage::systemMonitor, ZodizPage::pomodoro};
    bool reduceMotion = false;
    std::vector<double> pulls;
    int resets = 0;
    int pageChanges = 0;

private:
    // Moves within pages without wrapping round. From music a step of -1 gives index -1, and from
    // pomodoro a step of +1 gives 3, the list's size; both return false and leave the page alone.
    // A current page that is not in the list cannot be stepped from either.
    bool step(int direction) {
        const auto it = std::find(pages.begin(), pages.end(), page_.get());
        if (it == pages.end()) {
            return false;
        }
        const auto index = (it - pages.begin()) + direction;
        if (index < 0 || index >= static_cast<std::ptrdiff_t>(pages.size())) {
            return false;
        }
        // Counted before the page is published, so an observer that runs inside set() already
        // reads the new count.
        ++pageChanges;
        page_.set(pages[static_cast<std::size_t>(index)]);
        return true;
    }
};

class StubPanel final : public ZodizPanelSurface {
public:
    // Panels built without an explicit ID share window 7, so give them different ones where a test
    // must tell two windows apart.
    explicit StubPanel(platform::Rect frame, std::uint64_t windowID = 7)
        : frame_(frame), monitor_(windowID) {}
    platform::Rect frame() const override { return frame_; }
    platform::ScrollWheelMonitor& scrollWheelMonitor() override { return monitor_; }

    void setFrame(platform::Rect frame) { frame_ = frame; }
    // The same object that scrollWheelMonitor() returns, but with its fake type, so a test can
    // reach the fake's own controls.
    platform::testing::FakeScrollWheelMonitor& monitor() { return monitor_; }

private:
    platform::Rect frame_;
    platform::testing::FakeScrollWheelMonitor monitor_;
};

class StubPanelOwner final : public ZodizPanelProviding {
public:
    std::shared_ptr<ZodizPanelSurface> panel() const override { return panel_; }
    ZodizOverlayViewModelProtocol* viewModel() const override { return viewModel_; }

    // Null until a test assigns a panel. Callers of panel() share ownership, so dropping this
    // pointer alone does not destroy a panel that someone else still holds.
    std::shared_ptr<ZodizPanelSurface> panel_;
    // Not owned: the view model must outlive its use through this owner.
    ZodizOverlayViewModelProtocol* viewModel_ = nullptr;
};

// Keeps the levels it is given, as the real HUD service publishes them.
class StubHUD final : public tavrin::testing::HUDServiceState {
public:
    void triggerHUD(HUDType, float, bool) override {}
    void setSystemVolume(float value) override {
        volumeWrites.push_back(value);
        volume_.set(value);
    }
    void setSystemBrightness(float value) override {
        brightnessWrites.push_back(value);
        brightness_.set(value);
        // When linked, a brightness write also lands in another published value, much as a display
        // would follow the HUD. The target is not owned and has to outlive the stub.
        if (linkedBrightness != nullptr) {
            linkedBrightness->set(value);
        }
    }
    void toggleMute() override {}
    void dismissHUD() override {}

    // Values are logged in call order and exactly as received, without clamping.
    std::vector<float> volumeWrites;
    std::vector<float> brightnessWrites;
    platform::Published<float>* linkedBrightness = nullptr;
};

// Accepts every write and never clamps: from the starting 0.6, an adjustment of 0.5 gives 1.1.
// Range checks must come from the code that calls it.
class StubBrightness final : public DisplayBrightnessServiceProtocol {
public:
    platform::Published<float>& currentBrightness() override { return brightness_; }
    platform::Published<bool>& isBrightnessSupported() override { return supported_; }
    float fetchCurrentBrightness() override { return brightness_.get(); }
    bool setBrightness(float value) override {
        brightness_.set(value);
        return true;
    }
    float adjustBrightness(float delta) override {
        brightness_.set(brightness_.get() + delta);
        return brightness_.get();
    }
    void restoreColorSyncSettings() override {}

private:
    platform::Published<float> brightness_{0.6F};
    platform::Published<bool> supported_{true};
};

} // namespace screens_testing
