#pragma once

#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/FakePermissionManager.h"
#include "Support/HUDServiceState.h"
#include "Support/QtTestApp.h"

#include <gtest/gtest.h>

namespace tavrin::testing {

// A HUD service that holds what the test publishes and counts mutes.
class FakeHUDService final : public HUDServiceState {
public:
    void triggerHUD(HUDType type, float value, bool isMuted) override {
        event_.set(SystemHUDEvent(type, value, isMuted, 0));
        visible_.set(true);
    }
    void setSystemVolume(float) override {}
    void setSystemBrightness(float) override {}
    void toggleMute() override { ++mutes; }
    void dismissHUD() override { visible_.set(false); }

    int mutes = 0;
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
