#pragma once

#include "Support/InMemorySettings.h"
#include "Core/SystemServices/DisplayBrightnessServiceProtocol.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/ZodizOverlay/ZodizOverlayViewModelProtocol.h"

namespace tavrin::testing {

// The notch's HUD state as the view model keeps it: back to where it came
// from unless a notice holds it.
class StubOverlay final : public ZodizOverlayViewModelProtocol {
  public:
    platform::Published<ZodizState>& state() override { return state_; }
    platform::Published<ZodizSize>& currentSize() override { return size_; }
    platform::Published<ZodizPage>& activePage() override { return page_; }
    platform::Published<double>& rubberBandOffset() override { return offset_; }
    bool reducesMotion() const override { return false; }
    std::vector<ZodizPage> visiblePages() const override { return {ZodizPage::music}; }
    bool goToNextPage() override { return false; }
    bool goToPreviousPage() override { return false; }
    void applyRubberBand(double) override {}
    void resetRubberBand() override {}
    void showHUD() override {
        ++showCount;
        if (state_.get() != ZodizState::hud) {
            previous_ = state_.get();
        }
        state_.set(ZodizState::hud);
    }
    void dismissHUD() override {
        if (!noticeShowing) {
            state_.set(previous_);
        }
    }
    platform::Published<bool>& isPinned() override { return pinned_; }
    bool isDraggingFile() const override { return false; }
    void expand() override {}
    void closeNow() override {}
    void close() override {}
    void toggleFromShortcut() override {}
    void toggleState() override {}
    void handleClickOutside() override {}
    void togglePin() override {}

    int showCount = 0;
    bool noticeShowing = false;

  private:
    platform::Published<bool> pinned_{false};
    platform::Published<ZodizState> state_{ZodizState::closed};
    platform::Published<ZodizSize> size_;
    platform::Published<ZodizPage> page_{ZodizPage::music};
    platform::Published<double> offset_{0};
    ZodizState previous_ = ZodizState::closed;
};

using StubSettings = InMemorySettings;

class StubBrightness final : public DisplayBrightnessServiceProtocol {
  public:
    platform::Published<float>& currentBrightness() override { return current_; }
    platform::Published<bool>& isBrightnessSupported() override { return supported_; }
    float fetchCurrentBrightness() override { return current_.get(); }
    bool setBrightness(float value) override {
        if (accepts) {
            current_.set(value);
        }
        return accepts;
    }
    float adjustBrightness(float delta) override { return current_.get() + delta; }
    void restoreColorSyncSettings() override {}

    bool accepts = true;

  private:
    platform::Published<float> current_{0.75F};
    platform::Published<bool> supported_{true};
};

} // namespace tavrin::testing
