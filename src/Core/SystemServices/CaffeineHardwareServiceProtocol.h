#pragma once

#include "Platform/Published.h"

// Keep-awake and screen lock as the core's quick actions, the notch and the
// menu use them. Main thread only.
class CaffeineHardwareServiceProtocol {
public:
    virtual ~CaffeineHardwareServiceProtocol() = default;

    // Whether the keep-awake inhibitor is held; delivers the current value to a new subscriber.
    virtual platform::Published<bool>& isKeepAwakeActive() = 0;
    virtual void toggleKeepAwake() = 0;
    // Keeps the screen awake without a time limit; does nothing when already on.
    virtual void activateKeepAwake() = 0;
    virtual void deactivateKeepAwake() = 0;
    // Locks the session; false when nothing was locked.
    virtual bool lockScreen() = 0;
};
