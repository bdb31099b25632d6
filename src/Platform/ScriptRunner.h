#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// What the now-playing engine asks of a media player. Players are not
// scripted by text here: each request is one typed operation on the player
// named by its application identifier ("com.spotify.client"), carried out by
// the backend over the player's own interface.
enum class PlayerOperation : std::uint8_t {
    play,
    pause,
    playPause,
    next,
    previous,
    seekTo,         // `seconds` into the current track
    readNowPlaying, // status, metadata and position
    readModes,      // shuffle, loop status, position and title
    setShuffle,     // `on`
    setRepeat,      // `on`: repeat the list, off: no repeat
    readArtworkAddress,
    activate, // bring the player forward; `isRunning` false when it is not there
    readVolume,
    setVolume, // `volume`, 0…1
    // `volume`, 0…1, in one go: set, read back, and set once more when the
    // player settled below it (volumeRestoreCorrection), so that nothing
    // queued meanwhile comes between the three.
    restoreVolume,
};

// A player's volume (0…1) in whole percent, 0…100; none when not finite.
inline std::optional<int> volumePercent(double volume) {
    if (!std::isfinite(volume)) {
        return std::nullopt;
    }
    return static_cast<int>(std::clamp(std::round(volume * 100.0), 0.0, 100.0));
}

// After restoring `target` percent and reading `readBack` back: the volume to
// set once more, aiming as far above the target as the player fell below it.
inline std::optional<int> volumeRestoreCorrection(int target, int readBack) {
    if (readBack >= target) {
        return std::nullopt;
    }
    return std::min(100, 2 * target - readBack);
}

struct ScriptRequest {
    PlayerOperation operation = PlayerOperation::readNowPlaying;
    std::string application;
    double seconds = 0;
    bool on = false;
    double volume = 0;

    friend bool operator==(const ScriptRequest&, const ScriptRequest&) = default;
};

// The player's answer as it gave it, unconverted: the engine applies its own
// value rules. A field the player did not give (or gave in the wrong type)
// is none.
struct PlayerReading {
    // False only when the player was not found (nothing else is set then).
    bool isRunning = true;
    std::optional<std::string> playbackStatus; // "Playing", "Paused", "Stopped"
    std::optional<std::string> title;
    std::optional<std::string> artist; // several artists joined with ", "
    std::optional<std::string> album;
    std::optional<std::int64_t> lengthMicros;
    std::optional<std::int64_t> positionMicros;
    std::optional<bool> shuffle;
    std::optional<std::string> loopStatus; // "None", "Track", "Playlist"
    std::optional<std::string> artUrl;
    std::optional<double> volume; // 0…1 as the player reports it

    friend bool operator==(const PlayerReading&, const PlayerReading&) = default;
};

// None: no answer at all (the call failed, timed out or the player refused).
using ScriptResult = std::optional<PlayerReading>;

// Carries out player requests. perform() blocks its calling thread, which is
// a worker thread (the one exception is a bounded request at quit, on the
// main thread), and returns within about `timeoutSeconds` whatever the player
// does: one that hangs or vanishes answers none. Calls from several threads
// are carried out one at a time, each within its own time. Commands answer an
// empty reading when the player took them; a player that is not running
// answers none, except for `activate`, which answers `isRunning` false.
class ScriptRunner {
public:
    virtual ~ScriptRunner() = default;
    virtual ScriptResult perform(const ScriptRequest& request, double timeoutSeconds) = 0;
};

} // namespace platform
