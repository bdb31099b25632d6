#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/SystemServices/DisplayBrightnessServiceProtocol.h"
#include "Core/SystemServices/DisplayManagerProtocol.h"
#include "Platform/DisplayControl.h"
#include "Platform/UserDefaults.h"

#include <cstdint>
#include <memory>

// Brightness of the display the notch is on. The backlight where it can be
// driven; elsewhere (an external display) the picture is darkened through
// its colour ramps, and the built-in panel's backlight follows too.
//
// Because dimming changes the displays' colours, it is recorded in the user
// defaults while in force: should the process end without restoring them
// (a crash, a kill), the next start puts linear ramps back.
// Main thread only.
class DisplayBrightnessService final : public DisplayBrightnessServiceProtocol,
                                       public SharedInstance<DisplayBrightnessService> {
public:
    // The user-defaults entry that says software dimming is in force.
    static constexpr const char* kDimmingInForceKey = "softwareDimmingInForce";
    static constexpr float kStartBrightness = 0.75F;

    DisplayBrightnessService(platform::DisplayControl& control, DisplayManagerProtocol& displays,
                             std::shared_ptr<platform::UserDefaults> defaults);
    ~DisplayBrightnessService() override;
    DisplayBrightnessService(const DisplayBrightnessService&) = delete;
    DisplayBrightnessService& operator=(const DisplayBrightnessService&) = delete;

    platform::Published<float>& currentBrightness() override { return currentBrightness_; }
    platform::Published<bool>& isBrightnessSupported() override { return isBrightnessSupported_; }

    float fetchCurrentBrightness() override;
    bool setBrightness(float value) override;
    float adjustBrightness(float delta) override;
    void restoreColorSyncSettings() override;

    // The active screen's display, else the first built-in one, else the main display.
    std::uint32_t resolveActiveDisplayID() const;

private:
    // Applies an already clamped value; whether any display took it.
    bool apply(float value);
    bool setSoftwareDimming(std::uint32_t display, float value);
    void recordDimming(bool inForce);
    std::optional<float> readCounted(std::uint32_t display) const;

    platform::Published<float> currentBrightness_{kStartBrightness};
    platform::Published<bool> isBrightnessSupported_{false};
    platform::DisplayControl& control_;
    DisplayManagerProtocol& displays_;
    std::shared_ptr<platform::UserDefaults> defaults_;
    bool dimmingInForce_ = false;
};
