#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinFlagAnimation.h"

#include <optional>

class FrameClock;

// A flag of a view that changes softly on the view's frame clock: frames
// are asked for only while the change runs, so a resting view keeps no
// timer. The clock repaints its owner on every frame. Main thread only.
class TavrinAnimatedFlag final {
  public:
    explicit TavrinAnimatedFlag(FrameClock& clock, bool initial = false);

    TavrinAnimatedFlag(const TavrinAnimatedFlag&) = delete;
    TavrinAnimatedFlag& operator=(const TavrinAnimatedFlag&) = delete;

    bool target() const { return animation_.target(); }
    // Moves to `on` along `curve`, or at once without one.
    void set(bool on, const std::optional<TavrinAnimationCurve>& curve);
    double amount() const;
    bool isRunning() const { return frames_.isActive(); }

  private:
    FrameClock& clock_;
    TavrinFlagAnimation animation_;
    platform::Subscription frames_;
};
