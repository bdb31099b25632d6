#pragma once

#include "Core/SystemServices/SystemHUDServiceProtocol.h"

#include <optional>

namespace tavrin::testing {

// What a HUD service publishes, held as the test or the fake built on it
// sets it: no event, both levels at half, nothing showing. The fakes add the
// commands and what they record.
class HUDServiceState : public SystemHUDServiceProtocol {
public:
    platform::Published<std::optional<SystemHUDEvent>>& activeHUDEvent() override { return event_; }
    platform::Published<float>& currentVolume() override { return volume_; }
    platform::Published<float>& currentBrightness() override { return brightness_; }
    platform::Published<bool>& isHUDVisible() override { return visible_; }
    platform::Published<bool>& isTemporarilyShowingVolumeSlider() override { return slider_; }
    void revealTemporaryVolumeSlider(double) override {}

protected:
    platform::Published<std::optional<SystemHUDEvent>> event_;
    platform::Published<float> volume_{0.5F};
    platform::Published<float> brightness_{0.5F};
    platform::Published<bool> visible_{false};
    platform::Published<bool> slider_{false};
};

} // namespace tavrin::testing
