#pragma once

#include "Platform/Published.h"
#include "Shared/Models/SystemHUDEvent.h"

#include <optional>

// Output volume and display brightness as the notch follows and changes
// them, and the HUD events they produce. Main thread only.
class SystemHUDServiceProtocol {
public:
    virtual ~SystemHUDServiceProtocol() = default;

    // The latest volume or brightness event; none until the first reading.
    virtual platform::Published<std::optional<SystemHUDEvent>>& activeHUDEvent() = 0;
    // Last known output volume, 0...1 (0 while muted).
    virtual platform::Published<float>& currentVolume() = 0;
    // Last brightness set through this service, 0...1.
    virtual platform::Published<float>& currentBrightness() = 0;
    virtual platform::Published<bool>& isHUDVisible() = 0;
    // The music page shows its volume slider although the pointer is not on it.
    virtual platform::Published<bool>& isTemporarilyShowingVolumeSlider() = 0;

    virtual void revealTemporaryVolumeSlider(double durationSeconds) = 0;
    // Publishes an event and shows the HUD; ends it 1.4 s after the last call.
    virtual void triggerHUD(HUDType type, float value, bool isMuted) = 0;
    // Absolute values; callers compute them (no step of the service's own).
    virtual void setSystemVolume(float value) = 0;
    virtual void setSystemBrightness(float value) = 0;
    // Volume 0 (and the device's mute) or back to the last non-zero volume.
    virtual void toggleMute() = 0;
    virtual void dismissHUD() = 0;
};
