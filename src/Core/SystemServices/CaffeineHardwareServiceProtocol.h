#pragma once

#include "Platform/Published.h"

#include <optional>

// Keep-awake and screen lock as the core's quick actions, the notch and the
// menu use them. Main thread only.
class CaffeineHardwareServiceProtocol {
public:
    virtual ~CaffeineHardwareServiceProtocol() = default;

    // Whether the keep-awake inhibitor is held; delivers the current value to a new subscriber.
    virtual platform::Published<bool>& isKeepAwakeActive() = 0;
    // When a timed keep-awake ends (seconds since 2001-01-01); none when untimed or off.
    virtual platform::Published<std::optional<double>>& activeUntil() = 0;
    virtual void toggleKeepAwake() = 0;
    // Keeps the screen awake without a time limit; does nothing when already on.
    virtual void activateKeepAwake() = 0;
    // Switches on and sets the limit anew: a positive duration (seconds) ends
    // keep-awake that long after this call; none, zero, a negative duration or
    // infinity keeps it on until switched off. A duration that is not a
    // number is refused and changes nothing.
    virtual void activateKeepAwake(std::optional<double> duration) = 0;
    virtual void deactivateKeepAwake() = 0;
    // Locks the session; false when nothing was locked.
    virtual bool lockScreen() = 0;
};
