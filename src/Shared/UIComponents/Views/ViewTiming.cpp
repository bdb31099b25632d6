#include "Shared/UIComponents/Views/ViewTiming.h"

#include <cassert>
#include <cstdint>
#include <utility>

namespace {

platform::RunLoop* installedLoop = nullptr;
const platform::Clock* installedClock = nullptr;

struct ReduceMotionSlot {
    std::function<bool()> setting;
    // Tells one installation from the next, since functions do not compare.
    std::uint64_t installation = 0;
};

ReduceMotionSlot& installedReducesMotion() {
    static ReduceMotionSlot slot;
    return slot;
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

Installation ViewTiming::install(platform::RunLoop& runLoop, const platform::Clock& clock) {
    installedLoop = &runLoop;
    installedClock = &clock;
    return Installation([loop = &runLoop, time = &clock] {
        if (installedLoop == loop && installedClock == time) {
            installedLoop = nullptr;
            installedClock = nullptr;
        }
    });
}

Installation ViewTiming::installReducesMotion(std::function<bool()> reducesMotion) {
    auto& slot = installedReducesMotion();
    slot.setting = std::move(reducesMotion);
    const auto installation = ++slot.installation;
    return Installation([installation] {
        auto& current = installedReducesMotion();
        if (current.installation == installation) {
            current.setting = {};
        }
    });
}

bool ViewTiming::reducesMotion() {
    const auto& setting = installedReducesMotion().setting;
    return setting && setting();
}
