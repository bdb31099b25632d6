#pragma once

namespace platform {
class Clock;
class RunLoop;
} // namespace platform

// The run loop and clock every animated view schedules its frames and delays
// with. The composition root installs the application's own; tests install a
// ManualRunLoop and FakeClock so animations move only when the test says so.
// Like every shared service, it is never made on first use: asking before an
// installation is a programming error. Main thread only.
class ViewTiming final {
public:
    ViewTiming() = delete;

    static platform::RunLoop& runLoop();
    static const platform::Clock& clock();

    // Both pointers must outlive every view created while they are installed;
    // passing nullptr uninstalls them.
    static void install(platform::RunLoop* runLoop, const platform::Clock* clock);
};
