/*
 * Holds the appearance switches as plain flags and signals subscribers whenever one is set. The
 * setters share one helper, and the signal does not say which switch moved, so a subscriber has to
 * read the getters.
 */
#pragma once

#include "Platform/SystemAppearance.h"

namespace platform::testing {

// Appearance preferences under the test's control; every setter tells the
// subscribers, as the desktop does when the user flips a switch.
class FakeSystemAppearance final : public SystemAppearance {
public:
    bool prefersDark() const override { return dark_; }
    bool reduceTransparency() const override { return reduceTransparency_; }
    bool increaseContrast() const override { return increaseContrast_; }
    bool reduceMotion() const override { return reduceMotion_; }
    bool hasCompositor() const override { return compositor_; }

    [[nodiscard]] Subscription subscribeChanges(std::function<void()> onChange) override {
        // The handler must not be empty, as it is called without a check.
        return changes_.subscribe([onChange = std::move(onChange)](const Signal&) { onChange(); });
    }

    void setPrefersDark(bool value) { change(dark_, value); }
    void setReduceTransparency(bool value) { change(reduceTransparency_, value); }
    void setIncreaseContrast(bool value) { change(increaseContrast_, value); }
    void setReduceMotion(bool value) { change(reduceMotion_, value); }
    void setHasCompositor(bool value) { change(compositor_, value); }
    std::size_t subscriberCount() const { return changes_.subscriberCount(); }

private:
    void change(bool& slot, bool value) {
        // Written before the signal, so a handler that reads the getter sees the new value. The
        // old value is not compared: setting true twice signals twice.
        slot = value;
        changes_.send(Signal{});
    }

    bool dark_ = false;
    bool reduceTransparency_ = false;
    bool increaseContrast_ = false;
    bool reduceMotion_ = false;
    bool compositor_ = true;
    Subject<Signal> changes_;
};

} // namespace platform::testing
