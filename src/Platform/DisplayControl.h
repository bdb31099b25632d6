#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// Brightness and colour ramps of the connected displays. A display is named
// by its number in the windowing system (the RandR output under X11, the
// same number the screen list reports); 0 names none.
//
// Main thread only; no call blocks for long (a backlight change is handed to
// the system asynchronously). Calls answer whether something was done; a
// backend without the facility answers none or false and logs once.
class DisplayControl {
public:
    using DisplayId = std::uint32_t;

    virtual ~DisplayControl() = default;

    // Whether the display is a built-in panel (a laptop's screen).
    virtual bool isBuiltin(DisplayId display) const = 0;
    // The windowing system's primary display; 0 when none is known.
    virtual DisplayId mainDisplay() const = 0;

    // The display's backlight level as read (normally 0...1, not clamped);
    // none when the display has no backlight that can be read.
    virtual std::optional<float> readBrightness(DisplayId display) const = 0;
    // Hands a backlight level (0...1) to the system. False when the display
    // has no backlight that can be driven, or the system refused it before.
    virtual bool setBrightness(DisplayId display, float value) = 0;

    // Darkens the picture by scaling the display's colour ramps by `factor`
    // (1 is normal, 0 black). False when no ramp was changed.
    virtual bool setGammaScale(DisplayId display, float factor) = 0;
    // Puts back the ramps every display had before this process changed them;
    // nothing when none was changed.
    virtual void restoreGamma() = 0;
    // Linear ramps on every display: the way back after an earlier run ended
    // while its dimming was in force, when the ramps before it are unknown.
    virtual void resetGamma() = 0;
};

} // namespace platform
