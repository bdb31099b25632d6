/*
 * Keeps the run loop, the clock and the reduce-motion setting that animated views share across the
 * program. Installing hands back an Installation that, when it ends, clears the shared state only
 * if nothing newer has replaced it. The setting may also follow the desktop's appearance, whose
 * signals are filtered down to real flips before subscribers hear of them.
 */
#include "Shared/UIComponents/Views/ViewTiming.h"

#include "Platform/SystemAppearance.h"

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
    // What the setting said when last asked, so that an appearance signal
    // about something else (dark mode, contrast) restarts nothing.
    bool lastSeen = false;
    platform::Subscription sourceChanges;
    // Kept from one installation to the next, so a subscriber stays connected when the setting is
    // replaced.
    platform::Subject<platform::Signal> flips;
};

ReduceMotionSlot& installedReducesMotion() {
    static ReduceMotionSlot slot;
    return slot;
}

Installation installSetting(std::function<bool()> setting) {
    auto& slot = installedReducesMotion();
    // The former source goes first, so its signals no longer reach the slot once the new setting
    // is in.
    slot.sourceChanges.cancel();
    slot.setting = std::move(setting);
    // Starts from the present value, so the first signal about something else is not taken for a
    // flip.
    slot.lastSeen = slot.setting && slot.setting();
    const auto installation = ++slot.installation;
    return Installation([installation] {
        auto& current = installedReducesMotion();
        // With a first installation numbered 1 and a second numbered 2, the end of the first finds
        // 2 here and leaves the second alone.
        if (current.installation == installation) {
            current.sourceChanges.cancel();
            current.setting = {};
            current.lastSeen = false;
        }
    });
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
    return installSetting(std::move(reducesMotion));
}

Installation ViewTiming::installReducesMotion(platform::SystemAppearance& appearance) {
    auto installation = installSetting([&appearance] { return appearance.reduceMotion(); });
    auto& slot = installedReducesMotion();
    // Must come after installSetting, which cancels sourceChanges and gives out the number
    // captured here.
    slot.sourceChanges = appearance.subscribeChanges([installation = slot.installation] {
        auto& current = installedReducesMotion();
        if (current.installation != installation || !current.setting) {
            return;
        }
        const bool now = current.setting();
        if (now == current.lastSeen) {
            return;
        }
        // Stored before sending, so a signal raised by a subscriber is compared with the new value
        // and the same flip is not sent twice.
        current.lastSeen = now;
        current.flips.send({});
    });
    return installation;
}

bool ViewTiming::reducesMotion() {
    const auto& setting = installedReducesMotion().setting;
    return setting && setting();
}

platform::Subscription ViewTiming::subscribeReducesMotionChanges(std::function<void()> onChange) {
    // Calling an empty function would throw at the next flip, so none is subscribed.
    if (!onChange) {
        return {};
    }
    return installedReducesMotion().flips.subscribe(
        [onChange = std::move(onChange)](const platform::Signal&) { onChange(); });
}
