#include "Shared/UIComponents/Views/ViewTiming.h"

#include "Platform/Linux/Qt/QtRunLoop.h"
#include "Platform/Linux/SystemClock.h"

#include <memory>

namespace {

platform::RunLoop* installedLoop = nullptr;
const platform::Clock* installedClock = nullptr;

// Views built before (or without) an installation still animate: they run on
// the Qt event loop of the main thread and the system clock.
platform::RunLoop& fallbackLoop() {
    static auto* loop = new platform::QtRunLoop();
    return *loop;
}

const platform::Clock& fallbackClock() {
    static const platform::SystemClock clock;
    return clock;
}

} // namespace

platform::RunLoop& ViewTiming::runLoop() { return installedLoop != nullptr ? *installedLoop : fallbackLoop(); }

const platform::Clock& ViewTiming::clock() { return installedClock != nullptr ? *installedClock : fallbackClock(); }

void ViewTiming::install(platform::RunLoop* runLoop, const platform::Clock* clock) {
    installedLoop = runLoop;
    installedClock = clock;
}
