/*
 * Holds a table of displays and answers brightness and gamma calls from it. A setter first checks
 * that the display is known and has the ability, and returns false without recording anything if
 * not. Accepted brightness values are stored on the display and added to a history, while for
 * gamma only the latest factor per display is kept until a restore or reset clears them all.
 */
#pragma once

#include "Platform/DisplayControl.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace platform::testing {

// Displays with settable backlights and colour ramps; records every change.
class FakeDisplayControl final : public DisplayControl {
public:
    struct Display {
        bool builtin = false;
        // Readable backlight level; none for a display without one.
        std::optional<float> brightness;
        // Whether a backlight change is taken.
        bool acceptsBrightness = false;
        // Whether colour ramps can be set.
        bool hasGamma = true;
    };
    struct BrightnessWrite {
        DisplayId display;
        float value;
    };

    // Adding an id that is already present replaces that display's settings; its gamma factor and
    // recorded writes stay.
    void addDisplay(DisplayId id, Display display) { displays_[id] = display; }
    void setMainDisplay(DisplayId id) { main_ = id; }

    const std::vector<BrightnessWrite>& brightnessWrites() const { return brightnessWrites_; }
    // The current ramp scale per display; absent while a display has normal colours.
    const std::map<DisplayId, float>& gammaScales() const { return gamma_; }
    int restoreCount() const { return restores_; }
    int resetCount() const { return resets_; }

    bool isBuiltin(DisplayId display) const override {
        auto it = displays_.find(display);
        return it != displays_.end() && it->second.builtin;
    }
    DisplayId mainDisplay() const override { return main_; }
    std::optional<float> readBrightness(DisplayId display) const override {
        auto it = displays_.find(display);
        // An unknown display and one without a readable backlight give the same empty answer.
        return it == displays_.end() ? std::nullopt : it->second.brightness;
    }
    bool setBrightness(DisplayId display, float value) override {
        auto it = displays_.find(display);
        // Acceptance is separate from readability: a display with no brightness that accepts
        // changes reads 0.4 once 0.4 has been set.
        if (it == displays_.end() || !it->second.acceptsBrightness) {
            return false;
        }
        brightnessWrites_.push_back({display, value});
        it->second.brightness = value;
        return true;
    }
    bool setGammaScale(DisplayId display, float factor) override {
        auto it = displays_.find(display);
        if (it == displays_.end() || !it->second.hasGamma) {
            return false;
        }
        // Overwrites the earlier factor: 0.5 followed by 0.8 leaves only 0.8.
        gamma_[display] = factor;
        return true;
    }
    void restoreGamma() override {
        ++restores_;
        gamma_.clear();
    }
    // Clears the same map as restoreGamma(); the separate counters let a test see which of the two
    // was called.
    void resetGamma() override {
        ++resets_;
        gamma_.clear();
    }

private:
    std::map<DisplayId, Display> displays_;
    DisplayId main_ = 0;
    std::vector<BrightnessWrite> brightnessWrites_;
    std::map<DisplayId, float> gamma_;
    int restores_ = 0;
    int resets_ = 0;
};

} // namespace platform::testing
