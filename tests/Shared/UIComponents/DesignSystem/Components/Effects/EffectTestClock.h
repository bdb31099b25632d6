#pragma once

#include "Platform/Testing/ManualRunLoop.h"

// Virtual time for the light-effect tests: the run loop and the clock move
// together, so tempo ramps and delayed removals fire at the times they name.
struct EffectTestClock {
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};

    double now() const { return clock.monotonic(); }
    void advance(double seconds) { loop.advance(seconds); }
};
