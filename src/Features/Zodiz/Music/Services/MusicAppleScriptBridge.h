#pragma once

#include "Features/Zodiz/Music/Services/AppleScriptRunner.h"
#include "Features/Zodiz/Music/Services/MusicPlayerApp.h"
#include "Features/Zodiz/Music/Services/ScriptedNowPlaying.h"
#include "Features/Zodiz/Music/Services/SpotifyPlaybackModes.h"
#include "Platform/ScriptRunner.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Everything the engine asks of the two players directly: transport, seek,
// what plays, the streaming player's shuffle and repeat, its cover address,
// bringing a player forward, and a player's own volume. Each operation is one
// typed request through the runner (so all of them are serialized, run off
// the main thread and answer none before onboarding is complete); the value
// rules that turn a player's raw answer into ours live here.
//
// A player that is not running answers none and takes no command. The
// system's music app does not exist on Linux: it never runs, every read of it
// answers none and nothing is sent to it.
//
// A small value: copies are interchangeable. Main thread only; completions
// (which may be empty) run on the main loop, never before the call returns.
class MusicAppleScriptBridge final {
public:
    struct Seek {
        double seconds = 0;
        friend bool operator==(const Seek&, const Seek&) = default;
    };
    enum class Transport : std::uint8_t { playPause, play, pause, next, previous };
    // seek(seconds), playPause, play, pause, next, previous.
    using PlayerCommand = std::variant<Seek, Transport>;

    // Starts an application that is not running (the workspace's launch); may be empty.
    using Launcher = std::function<void(const std::string& bundleIdentifier)>;

    explicit MusicAppleScriptBridge(AppleScriptRunner& runner, Launcher launch = {});

    AppleScriptRunner& runner() const { return *runner_; }

    void send(const PlayerCommand& command, MusicPlayerApp app, std::function<void()> done = {}) const;
    void setSpotifyShuffle(bool on, std::function<void()> done = {}) const;
    void setSpotifyRepeat(bool on, std::function<void()> done = {}) const;
    void nowPlaying(MusicPlayerApp app,
                    std::function<void(std::optional<ScriptedNowPlaying>)> completion) const;
    // The streaming player's modes (what the service's modes refresh reads).
    void spotifyPlaybackModes(std::function<void(std::optional<SpotifyPlaybackModes>)> completion) const;
    void spotifyArtworkURL(std::function<void(std::optional<std::string>)> completion) const;
    // The cover bytes of the system's music app: always none here.
    void musicArtworkData(std::function<void(std::optional<std::vector<std::uint8_t>>)> completion) const;
    // Raises the player; one that is not running is launched.
    void activate(MusicPlayerApp app, std::function<void()> done = {}) const;
    // Volumes are whole percents 0…100; `appName` is a player's scriptName.
    void soundVolume(const std::string& appName, std::function<void(std::optional<int>)> completion) const;
    void setSoundVolume(int volume, const std::string& appName, std::function<void()> done = {}) const;
    // Sets the volume, reads back what the player took, and when it settled
    // below the request sets it once more to the request plus the shortfall.
    void restoreSoundVolume(int volume, const std::string& appName, std::function<void()> done = {}) const;
    // The same restore, synchronously on the calling thread, bounded by the
    // runner's immediate time (1 s) in all: for the quit only.
    void restoreSoundVolumeImmediately(int volume, const std::string& appName) const;

    // The value rules, pure.
    // The typed request of a command.
    static platform::ScriptRequest commandRequest(const PlayerCommand& command, MusicPlayerApp app);
    // A seek position as sent: negative and non-finite positions are 0.
    static double sentSeekSeconds(double seconds);
    // Playing or paused with a current track (its title given); none otherwise.
    // Missing artist and album read empty, missing times 0.
    static std::optional<ScriptedNowPlaying> nowPlayingFrom(const platform::ScriptResult& answer);
    // Shuffle and loop status must both be given; repeat is any loop but "None".
    static std::optional<SpotifyPlaybackModes> modesFrom(const platform::ScriptResult& answer);
    // The cover address trimmed; none when empty or not an absolute address.
    static std::optional<std::string> artworkAddressFrom(const platform::ScriptResult& answer);
    // The player's 0…1 volume as a whole percent, rounded and kept in 0…100.
    static std::optional<int> volumePercentFrom(const platform::ScriptResult& answer);
    static int clampedVolume(int volume);
    // The second setting of a restore, none when the player took the request.
    static std::optional<int> restoreCorrection(int requested, int readBack);

private:
    AppleScriptRunner* runner_;
    Launcher launch_;
};
