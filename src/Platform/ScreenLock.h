#pragma once

namespace platform {

// Locks the user's session. Main thread only; never blocks.
class ScreenLock {
public:
    virtual ~ScreenLock() = default;

    // Asks the desktop to lock now; false when no desktop service can be
    // asked at all. The lock itself happens asynchronously.
    virtual bool lockSession() = 0;
};

} // namespace platform
