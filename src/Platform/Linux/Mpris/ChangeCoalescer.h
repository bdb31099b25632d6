#pragma once

namespace platform::mpris {

// Changes that come within one window print as one record. The owner keeps
// one single-shot timer: armed by the first change of a window, never
// otherwise, so that nothing runs while nothing changes.
class ChangeCoalescer final {
public:
    static constexpr int kWindowMilliseconds = 50;

    // A change arrived. True when the caller must arm its timer for
    // `kWindowMilliseconds`; false while a window is already open.
    bool noteChange() {
        if (pending_) {
            return false;
        }
        pending_ = true;
        return true;
    }

    // The timer fired: true when changes are waiting to be printed. The next
    // change opens a new window.
    bool fire() {
        const bool had = pending_;
        pending_ = false;
        return had;
    }

    bool isPending() const { return pending_; }

private:
    bool pending_ = false;
};

} // namespace platform::mpris
