#pragma once

#include "Core/Architecture/Installation.h"
#include "Platform/Published.h"

#include <functional>

namespace platform {
class Clock;
class RunLoop;
class SystemAppearance;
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
    // Uninstalled like the loop and clock. A setting installed this way
    // announces no change: views that animate on their own learn of one only
    // from the desktop's appearance below.
    [[nodiscard]] static Installation installReducesMotion(std::function<bool()> reducesMotion);
    // The desktop's own setting, followed live: each time it flips, the
    // subscribers below are told. `appearance` must outlive the installation.
    [[nodiscard]] static Installation installReducesMotion(platform::SystemAppearance& appearance);
    // False while nothing is installed: full motion.
    static bool reducesMotion();

    // `onChange` runs each time the installed setting flips, for views whose
    // animation runs by itself (a bounce, a scrolling line) and must stop or
    // start at once rather than at their next change. Ends with the
    // subscription.
    [[nodiscard]] static platform::Subscription subscribeReducesMotionChanges(std::function<void()> onChange);
};
