/*
 * Runs a duck as a chain of asynchronous steps: duck reads the volume through the bridge, lower
 * writes the reduced one, a timer waits, and restore writes the old one back. The remembered
 * volume and player are set together and cleared together, and their presence means there is
 * something to restore. Each duck has its own Task; starting another or restoring cancels it, so
 * late answers of the old chain do nothing.
 */
#include "Features/Zodiz/Music/Services/MusicVolumeDucker.h"

#include "Features/Zodiz/Music/Services/MusicAppleScriptBridge.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kMinimumDuckedVolume = 5;
// A duck is a moment; a day stands for any longer (or endless) request.
constexpr double kLongestDuckSeconds = 86'400;

} // namespace

// The token of one duck. The callbacks in lower hold it weakly, because the timer lives inside it
// and a strong reference there would keep the task alive through its own timer.
struct MusicVolumeDucker::Task final {
    bool cancelled = false;
    platform::Timer wait;
};

MusicVolumeDucker::MusicVolumeDucker(MusicAppleScriptBridge& bridge, platform::RunLoop& runLoop)
    : bridge_(bridge), runLoop_(runLoop), self_(std::make_shared<MusicVolumeDucker*>(this)) {}

// Stops the pending wait without restoring; a volume still lowered needs restore or
// restoreImmediately beforehand.
MusicVolumeDucker::~MusicVolumeDucker() {
    cancelTask();
}

// With ratio 0.25 a base of 50 gives 12.5, cut to 12, while a base of 10 gives 2, raised to 5.
int MusicVolumeDucker::duckedVolume(int base, double ratio) {
    const double product = static_cast<double>(base) * ratio;
    // Converting a double outside the range of int is undefined, so the product is bounded first.
    // NaN is handled apart, as clamp would let it through.
    const double whole = std::isnan(product)
                             ? 0.0
                             : std::clamp(std::trunc(product), double(std::numeric_limits<int>::min()),
                                          double(std::numeric_limits<int>::max()));
    return std::max(kMinimumDuckedVolume, static_cast<int>(whole));
}

void MusicVolumeDucker::cancelTask() {
    if (task_) {
        task_->cancelled = true;
        task_->wait.cancel();
        task_.reset();
    }
}

void MusicVolumeDucker::duck(const std::string& appNamed, double ratio, double duration) {
    // Only one volume can be remembered, so the other player gets its own back before this duck
    // replaces it.
    if (preDuckingApp_ && *preDuckingApp_ != appNamed) {
        restore();
    }
    // Without this the earlier wait would run out and restore the volume in the middle of the new
    // duck.
    cancelTask();
    auto task = std::make_shared<Task>();
    task_ = task;
    const double seconds = std::isnan(duration) ? 0.0 : std::clamp(duration, 0.0, kLongestDuckSeconds);

    if (preDuckingVolume_ && preDuckingApp_) {
        // A duck of this player is still in force: its volume is lowered now,
        // so the one remembered before it is the base.
        lower(task, appNamed, *preDuckingVolume_, ratio, seconds);
        return;
    }
    bridge_.soundVolume(appNamed, [this, self = std::weak_ptr(self_), task, appNamed, ratio,
                                   seconds](std::optional<int> volume) {
        // The captured this may be dangling, so the expiry test comes before any member is used.
        if (self.expired() || task->cancelled) {
            return;
        }
        if (!volume || *volume < 1) {
            // A silent or unreadable player is never ducked.
            if (task_ == task) {
                task_.reset();
            }
            return;
        }
        // Remembered before the volume is lowered, so a restore that comes while the bridge is
        // still lowering has a value to write.
        preDuckingVolume_ = *volume;
        preDuckingApp_ = appNamed;
        lower(task, appNamed, *volume, ratio, seconds);
    });
}

void MusicVolumeDucker::lower(const std::shared_ptr<Task>& task, const std::string& name, int base,
                              double ratio, double duration) {
    bridge_.setSoundVolume(duckedVolume(base, ratio), name,
                           [this, self = std::weak_ptr(self_), weakTask = std::weak_ptr(task), duration] {
                               const auto task = weakTask.lock();
                               if (self.expired() || !task || task->cancelled) {
                                   return;
                               }
                               // The wait starts once the bridge reports back, so the time taken
                               // by lowering does not shorten the duck.
                               task->wait = platform::Timer::after(runLoop_, duration, [this, weakTask] {
                                   const auto task = weakTask.lock();
                                   if (task && !task->cancelled) {
                                       restore();
                                   }
                               });
                           });
}

void MusicVolumeDucker::restore() {
    cancelTask();
    if (!preDuckingVolume_ || !preDuckingApp_) {
        return;
    }
    // Cleared before the bridge is called, so a second restore finds nothing to do and the next
    // duck reads the volume afresh.
    const int volume = *std::exchange(preDuckingVolume_, std::nullopt);
    const std::string app = *std::exchange(preDuckingApp_, std::nullopt);
    bridge_.restoreSoundVolume(volume, app);
}

void MusicVolumeDucker::restoreImmediately() {
    cancelTask();
    if (!preDuckingVolume_ || !preDuckingApp_) {
        return;
    }
    const int volume = *std::exchange(preDuckingVolume_, std::nullopt);
    const std::string app = *std::exchange(preDuckingApp_, std::nullopt);
    bridge_.restoreSoundVolumeImmediately(volume, app);
}
