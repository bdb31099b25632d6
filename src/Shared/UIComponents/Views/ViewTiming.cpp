#include "Shared/UIComponents/Views/ViewTiming.h"

#include <cassert>
#include <utility>

namespace {

platform::RunLoop* installedLoop = nullptr;
const platform::Clock* installedClock = nullptr;

std::function<bool()>& installedReducesMotion() {
    static std::function<bool()> setting;
    return setting;
}

} // namespace

platform::RunLoop& ViewTiming::runLoop() {
    assert(installedLoop != nullptr && "an animated view before the composition root installed its run loop");
    return *installedLoop;
}

const platform::Clock& ViewTiming::clock() {
    assert(installedClock != nullptr && "an animated view before the composition root installed its clock");
    return *installedClock;
}

void ViewTiming::install(platform::RunLoop* runLoop, const platform::Clock* clock) {
    installedLoop = runLoop;
    installedClock = clock;
}

void ViewTiming::installReducesMotion(std::function<bool()> reducesMotion) {
    installedReducesMotion() = std::move(reducesMotion);
}

bool ViewTiming::reducesMotion() {
    const auto& setting = installedReducesMotion();
    return setting && setting();
}
