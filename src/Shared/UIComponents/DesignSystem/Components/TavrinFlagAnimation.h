#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"

#include <optional>

// A flag shown with a soft change: its amount runs from 0 (off) to 1 (on)
// along a curve. A change in the middle of a run starts from wherever the
// amount stands, so a quick hover in and out never jumps. Time is whatever
// monotonic seconds the caller's frame clock gives.
class TavrinFlagAnimation final {
  public:
    explicit TavrinFlagAnimation(bool initial = false);

    bool target() const { return target_; }
    // Moves to `on`: along `curve` from the current amount, or at once when
    // the curve is absent. Setting the value it already moves to changes nothing.
    void set(bool on, double now, const std::optional<TavrinAnimationCurve>& curve);
    // Jumps to `on`, ending any run.
    void reset(bool on);

    double amount(double now) const;
    bool isRunning(double now) const;

  private:
    bool target_ = false;
    std::optional<TavrinAnimatedValue> run_;
};
