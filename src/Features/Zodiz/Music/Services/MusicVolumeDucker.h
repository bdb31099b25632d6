#pragma once

#include "Platform/RunLoop.h"

#include <memory>
#include <optional>
#include <string>

class MusicAppleScriptBridge;

// Lowers a player's own volume (not the system's) for a short while and then
// brings back what it was. Overlapping ducks of one player keep the volume
// read before the first, so a lowered volume is never taken for the one to
// restore; a duck of another player restores the first one before it starts.
//
// Main thread only. The bridge's answers arrive on the main loop; the wait is
// a run-loop timer. A player that does not answer, answers below 1 or is not
// running is not ducked, and nothing is restored for it later.
class MusicVolumeDucker final {
public:
    MusicVolumeDucker(MusicAppleScriptBridge& bridge, platform::RunLoop& runLoop);
    ~MusicVolumeDucker();
    MusicVolumeDucker(const MusicVolumeDucker&) = delete;
    MusicVolumeDucker& operator=(const MusicVolumeDucker&) = delete;

    // Lowers `appNamed` (a player's scriptName) to `ratio` of its volume, at
    // least 5, for `duration` seconds, then restores it. Returns at once.
    void duck(const std::string& appNamed, double ratio, double duration);
    // Ends a duck now; the remembered volume is restored through the runner.
    void restore();
    // Ends a duck and restores the remembered volume before returning, on
    // the calling thread, bounded (1 s): at quit.
    void restoreImmediately();

    std::optional<int> preDuckingVolume() const { return preDuckingVolume_; }
    const std::optional<std::string>& preDuckingApp() const { return preDuckingApp_; }
    // A duck is reading, lowering or waiting.
    bool isDucking() const { return task_ != nullptr; }

    // max(5, integer part of base × ratio).
    static int duckedVolume(int base, double ratio);

private:
    struct Task;

    void lower(const std::shared_ptr<Task>& task, const std::string& name, int base, double ratio,
               double duration);
    void cancelTask();

    MusicAppleScriptBridge& bridge_;
    platform::RunLoop& runLoop_;
    std::optional<int> preDuckingVolume_;
    std::optional<std::string> preDuckingApp_;
    std::shared_ptr<Task> task_;
    std::shared_ptr<MusicVolumeDucker*> self_;
};
