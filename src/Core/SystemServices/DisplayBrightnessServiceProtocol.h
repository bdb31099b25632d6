#pragma once

#include "Platform/Published.h"

// Brightness of the display the notch is on: the backlight where it can be
// driven, software dimming (gamma) where it cannot. Main thread only.
class DisplayBrightnessServiceProtocol {
public:
    virtual ~DisplayBrightnessServiceProtocol() = default;

    // The last brightness read or applied, 0...1.
    virtual platform::Published<float>& currentBrightness() = 0;
    // Whether a brightness was read from, or applied to, a display; never turns false again.
    virtual platform::Published<bool>& isBrightnessSupported() = 0;

    // Reads the hardware; answers the current value when nothing could be read.
    virtual float fetchCurrentBrightness() = 0;
    // Applies `value` (clamped to 0...1). True only when a backend took the
    // change; on false nothing changed, `currentBrightness` included.
    virtual bool setBrightness(float value) = 0;
    // `currentBrightness` + `delta`, clamped and applied as setBrightness does;
    // answers the resulting `currentBrightness`.
    virtual float adjustBrightness(float delta) = 0;
    // Gives every display its normal colours back (undoes software dimming).
    virtual void restoreColorSyncSettings() = 0;
};
