#pragma once

#include "Platform/DisplayControl.h"

#include <memory>
#include <utility>

namespace platform {

// What a test run uses for the displays: they are read as they are, and
// every backlight level is taken as if it had been set, while neither a
// backlight nor a colour ramp is ever changed. So the published brightness
// follows every change and the screen stays as the user left it. Main
// thread only, like the displays it reads.
class SimulatedDisplayControl final : public DisplayControl {
public:
    explicit SimulatedDisplayControl(std::unique_ptr<DisplayControl> displays)
        : owned_(std::move(displays)), displays_(*owned_) {}
    // Reads `displays`, which must outlive this one.
    explicit SimulatedDisplayControl(const DisplayControl& displays) : displays_(displays) {}

    bool isBuiltin(DisplayId display) const override { return displays_.isBuiltin(display); }
    DisplayId mainDisplay() const override { return displays_.mainDisplay(); }
    std::optional<float> readBrightness(DisplayId display) const override {
        return displays_.readBrightness(display);
    }

    bool setBrightness(DisplayId, float) override { return true; }
    // Never reached while every level is taken; nothing is darkened either way.
    bool setGammaScale(DisplayId, float) override { return false; }
    void restoreGamma() override {}
    void resetGamma() override {}

private:
    std::unique_ptr<DisplayControl> owned_;
    const DisplayControl& displays_;
};

} // namespace platform
