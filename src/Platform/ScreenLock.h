#pragma once

namespace platform {

// Locks the user's session. Main thread only.
class ScreenLock {
public:
    virtual ~ScreenLock() = default;

    // Asks the desktop to lock now and waits for its answer, briefly (a
    // backend bounds the wait to a moment): true once a desktop service
    // accepted the lock, false when every one refused, did not answer or
    // could not be reached.
    virtual bool lockSession() = 0;
};

} // namespace platform
