#pragma once

#include <functional>

namespace platform {

// Hears of the system going to sleep early enough to act on it. While the
// owner wants to be warned (a focus phase runs), the backend holds a delay
// inhibitor, so the system waits for it; when the system announces the
// suspend, `willSleep` runs synchronously on the main thread (the timer
// pauses and writes its snapshot) and only once it has returned is the
// inhibitor let go. After the wake-up the inhibitor is taken again only if
// it is still wanted. Nothing is held while it is not wanted.
//
// Main thread only; the owner of the handler must outlive it or clear it
// (an empty handler). Failure: without a system bus or a login manager
// nothing is held and `willSleep` never runs; the backend logs that once.
class SystemSleep {
public:
    virtual ~SystemSleep() = default;

    virtual void setWillSleepHandler(std::function<void()> willSleep) = 0;
    // Holds (true) or lets go (false) the delay inhibitor. Repeating the
    // current value does nothing.
    virtual void setSleepDelayWanted(bool wanted) = 0;
};

} // namespace platform
