#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/Architecture/ZodizOverlayViewModelProtocol.h"
#include "Core/SystemServices/DisplayBrightnessServiceProtocol.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Core/SystemServices/SystemAudioDeviceProtocol.h"
#include "Core/SystemServices/SystemHUDServiceProtocol.h"
#include "Platform/AudioDevice.h"
#include "Platform/Clock.h"
#include "Platform/RunLoop.h"

#include <cstdint>
#include <memory>
#include <vector>

// Follows the output volume and mute of the default output device (and the
// choice of that device), changes volume and brightness for the notch, and
// turns every change into a HUD event shown in the notch until 1.4 s after
// the last one. Volume keys are not intercepted: whatever changes the
// device's volume is reported the same way. Brightness events come only from
// setSystemBrightness.
//
// Main thread only; writes no log.
class SystemHUDService final : public SystemHUDServiceProtocol, public SharedInstance<SystemHUDService> {
public:
    static constexpr double kHUDDuration = 1.4;
    static constexpr float kStartVolume = 0.5F;

    // `audioHardware` reads and writes the device; `audioEvents` tells of its
    // changes. The view model, the settings and the brightness service must
    // outlive the service.
    SystemHUDService(SystemAudioDeviceProtocol& audioHardware, platform::AudioDevice& audioEvents,
                     DisplayBrightnessServiceProtocol& brightness, ZodizOverlayViewModelProtocol& viewModel,
                     SettingsManagerProtocol& settings, platform::RunLoop& loop,
                     const platform::Clock& clock);
    SystemHUDService(const SystemHUDService&) = delete;
    SystemHUDService& operator=(const SystemHUDService&) = delete;

    platform::Published<std::optional<SystemHUDEvent>>& activeHUDEvent() override { return activeHUDEvent_; }
    platform::Published<float>& currentVolume() override { return currentVolume_; }
    platform::Published<float>& currentBrightness() override { return currentBrightness_; }
    platform::Published<bool>& isHUDVisible() override { return isHUDVisible_; }
    platform::Published<bool>& isTemporarilyShowingVolumeSlider() override {
        return isTemporarilyShowingVolumeSlider_;
    }

    void revealTemporaryVolumeSlider(double durationSeconds) override;
    void triggerHUD(HUDType type, float value, bool isMuted) override;
    void setSystemVolume(float value) override;
    void setSystemBrightness(float value) override;
    void toggleMute() override;
    void dismissHUD() override;

    // The device whose volume is followed (0: none).
    std::uint32_t currentRegisteredDeviceID() const { return currentRegisteredDeviceID_; }

private:
    void setupSystemAudioListener();
    void subscribeToDefaultOutputDevice();
    void removeDeviceListeners();
    void fetchCurrentSystemVolume();
    // Runs `handler` in a later turn of the main loop, if the service still exists.
    std::function<void()> deferred(void (SystemHUDService::*handler)());
    SystemHUDEvent makeEvent(HUDType type, float value, bool isMuted) const;

    platform::Published<std::optional<SystemHUDEvent>> activeHUDEvent_;
    platform::Published<float> currentVolume_{kStartVolume};
    platform::Published<float> currentBrightness_{0.5F};
    platform::Published<bool> isHUDVisible_{false};
    platform::Published<bool> isTemporarilyShowingVolumeSlider_{false};
    platform::Timer dismissTimer_;
    platform::Timer temporarySliderTimer_;
    bool didInitialFetch_ = false;
    float previousVolumeBeforeMute_ = kStartVolume;
    std::uint32_t currentRegisteredDeviceID_ = 0;

    SystemAudioDeviceProtocol& audioHardware_;
    platform::AudioDevice& audioEvents_;
    DisplayBrightnessServiceProtocol& brightness_;
    ZodizOverlayViewModelProtocol& viewModel_;
    SettingsManagerProtocol& settings_;
    platform::RunLoop& loop_;
    const platform::Clock& clock_;

    platform::Subscription defaultDeviceListener_;
    std::vector<platform::Subscription> deviceListeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
