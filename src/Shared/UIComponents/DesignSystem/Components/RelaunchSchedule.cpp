/*
 * Runs the owner's action at once on each trigger and assigns a fresh timer for the late run.
 */
#include "Shared/UIComponents/DesignSystem/Components/RelaunchSchedule.h"

RelaunchSchedule::RelaunchSchedule(platform::RunLoop& runLoop, std::function<void()> relaunch,
                                   std::function<bool()> isAttached)
    : runLoop_(runLoop), relaunch_(std::move(relaunch)), isAttached_(std::move(isAttached)) {}

void RelaunchSchedule::trigger() {
    if (relaunch_) {
        relaunch_();
    }
    pending_ = platform::Timer::after(runLoop_, kSettleDelay, [this] {
        // Asked when the timer fires, not when it is set; with no `isAttached` given, the owner
        // counts as attached.
        if (relaunch_ && (!isAttached_ || isAttached_())) {
            relaunch_();
        }
    });
}
