#pragma once

#include "Core/SystemServices/SystemHUDServiceProtocol.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/FakePermissionManager.h"
#include "Support/QtTestApp.h"

#include <gtest/gtest.h>

namespace tavrin::testing {

// A HUD service that holds what the test publishes and counts mutes.
class FakeHUDService final : public SystemHUDServiceProtocol {
public:
    platform::Published<std::optional<SystemHUDEvent>>& activeHUDEvent() override { return event_; }
    platform::Published<float>& currentVolume() override { return volume_; }
    platform::Published<float>& currentBrightness() override { return brightness_; }
    platform::Published<bool>& isHUDVisible() override { return visible_; }
    platform::Published<bool>& isTemporarilyShowingVolumeSlider() override { return slider_; }
    void revealTemporaryVolumeSlider(double) override {}
    void triggerHUD(HUDType type, float value, bool isMuted) override {
        event_.set(SystemHUDEvent(type, value, isMuted, 0));
        visible_.set(true);
    }
    void setSystemVolume(float) override {}
    void setSystemBrightness(float) override {}
    void toggleMute() override { ++mutes; }
    void dismissHUD() override { visible_.set(false); }

    int mutes = 0;

private:
    platform::Published<std::optional<SystemHUDEvent>> event_;
    platform::Published<float> volume_{0.5F};
    platform::Published<float> brightness_{0.5F};
    platform::Published<bool> visible_{false};
    platform::Published<bool> slider_{false};
};

// Views animate on virtual time: frames happen only when the test advances.
class ZodizViewTest : public ::testing::Test {
protected:
    ZodizViewTest() { qtTestApp(); }

    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
};

} // namespace tavrin::testing
