#pragma once

#include "Core/Architecture/Installation.h"

#include <functional>

namespace platform {
class Clock;
class RunLoop;
} // namespace platform

// The run loop and clock every animated view schedules its frames and delays
// with, and the one reduce-motion setting every control asks when it starts
// a change of its own. The composition root installs the application's own;
// tests install a ManualRunLoop and FakeClock so animations move only when
// the test says so. Like every shared service, the loop and clock are never
// made on first use: asking before an installation is a programming error.
// The reduce-motion setting alone has a default (full motion). Main thread
// only.
class ViewTiming final {
public:
    ViewTiming() = delete;

    static platform::RunLoop& runLoop();
    static const platform::Clock& clock();

    // Both must outlive every view created while they are installed; they
    // are uninstalled when the installation goes away, unless another pair
    // was installed since.
    [[nodiscard]] static Installation install(platform::RunLoop& runLoop, const platform::Clock& clock);

    // The system's reduce-motion setting, asked afresh at each animated
    // change so a switch in the system settings applies to the next one.
    // Uninstalled like the loop and clock.
    [[nodiscard]] static Installation installReducesMotion(std::function<bool()> reducesMotion);
    // False while nothing is installed: full motion.
    static bool reducesMotion();
};
