#pragma once

#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"

#include <gtest/gtest.h>

// Views created in these tests animate on virtual time: frames and delays
// happen only when the test advances the loop.
class ViewTimingTest : public ::testing::Test {
protected:
    ViewTimingTest() { tavrin::testing::qtTestApp(); }

    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
};
