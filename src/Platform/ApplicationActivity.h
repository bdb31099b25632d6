#pragma once

#include "Platform/Published.h"

namespace platform {

// The application's activation moments that services re-read state on. The
// backend (or a test) sends; services subscribe. Main thread only.
class ApplicationActivity final {
public:
    // The application became the active one.
    Subject<Signal>& didBecomeActive() { return didBecomeActive_; }
    // Any of the application's windows took keyboard focus.
    Subject<Signal>& windowDidBecomeKey() { return windowDidBecomeKey_; }

private:
    Subject<Signal> didBecomeActive_;
    Subject<Signal> windowDidBecomeKey_;
};

} // namespace platform
