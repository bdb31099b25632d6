#pragma once

namespace platform {

// Locks the user's session. Main thread only.
class ScreenLock {
public:
    virtual ~ScreenLock() = default;

    // Asks the desktop to lock now and returns at once, without waiting for
    // an answer: a hung desktop service must not freeze the caller. True
    // when the request went out; false only when no desktop service could be
    // reached at all. A request every service refused or left unanswered is
    // logged by the backend once the last one gave up.
    virtual bool lockSession() = 0;
};

} // namespace platform
