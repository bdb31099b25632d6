/*
 * These doubles stand in for the overlay, the settings and the display brightness, holding their
 * state in memory so that a test can set it and read it back.
 */
#pragma once

#include "Core/SystemServices/DisplayBrightnessServiceProtocol.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Support/InMemorySettings.h"
#include "Support/StubZodizOverlay.h"

namespace tavrin::testing {

// The notch's HUD state as the view model keeps it: back to where it came
// from unless a notice holds it.
class StubOverlay final : public StubZodizOverlay {
public:
    void showHUD() override {
        ++showCount;
        // A second show while the HUD is up must not be remembered, or dismissing would lead back
        // to the HUD itself. Closed, shown twice and dismissed ends closed.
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

    int showCount = 0;
    bool noticeShowing = false;

private:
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
    // The sum is returned without being stored or clamped: from 0.75, a delta of 0.5 gives 1.25
    // and the published value stays 0.75.
    float adjustBrightness(float delta) override { return current_.get() + delta; }
    void restoreColorSyncSettings() override {}

    bool accepts = true;

private:
    platform::Published<float> current_{0.75F};
    platform::Published<bool> supported_{true};
};

} // namespace tavrin::testing
