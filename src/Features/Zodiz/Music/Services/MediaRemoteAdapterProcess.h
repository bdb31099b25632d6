#pragma once

#include "Features/Zodiz/Music/Services/MediaRemoteAdapterLocation.h"
#include "Features/Zodiz/Music/Services/NowPlayingFields.h"
#include "Platform/MediaSession.h"
#include "Platform/RunLoop.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Runs the now-playing adapter as child processes: one long-running
// "stream" whose records keep a merged state current and reach a receiver
// on the main thread one by one, and short "get", "send" and "seek" runs.
// The stream is restarted for as long as it is wanted: 2 s after it ends,
// then twice as long after each end that came before the stream said
// anything (no session bus, a broken install), up to 60 s, and 2 s again
// once a stream has printed a record. Streams left by an earlier run are
// ended before the first launch; every one-shot run is ended after 5 s.
//
// All state lives on the session's serial queue; the public operations post
// to it and return at once, except stopStreamingNow(), which waits. Called
// on the main thread. Releasing the adapter does not end a running stream:
// the application stops it with stopStreamingNow() at quit. Work still
// queued when the adapter is gone does nothing.
class MediaRemoteAdapterProcess final {
public:
    using Receiver = std::function<void(std::optional<NowPlayingFields>)>;

    // The command codes the adapter takes after "send".
    enum Command : int { play = 0, pause = 1, togglePlayPause = 2, nextTrack = 4, previousTrack = 5 };

    static constexpr double kRestartDelaySeconds = 2.0;
    static constexpr double kMaximumRestartDelaySeconds = 60.0;
    static constexpr double kOneShotLimitSeconds = 5.0;

    MediaRemoteAdapterProcess(MediaRemoteAdapterLocation location, platform::MediaSession& session,
                              platform::RunLoop& mainLoop);
    ~MediaRemoteAdapterProcess();
    MediaRemoteAdapterProcess(const MediaRemoteAdapterProcess&) = delete;
    MediaRemoteAdapterProcess& operator=(const MediaRemoteAdapterProcess&) = delete;

    const MediaRemoteAdapterLocation& location() const { return location_; }

    // Wants a stream and gives it `onUpdate` (replacing an earlier receiver).
    // The receiver gets none while the stream has never reported media, then
    // the fields of every applied record.
    void startStreaming(Receiver onUpdate);
    // Stops the stream and forgets its state.
    void stopStreaming();
    // Stops the stream and returns once it is stopped (for the quit).
    void stopStreamingNow();

    // One "get": the completion runs on the main thread with the fields when
    // they have media, else with none.
    void fetchNowPlaying(Receiver completion);
    // One "send" with a command code; no result.
    void send(int command);
    // One "seek" to a position in seconds (below 0 seeks to 0). A position
    // that is not finite, or whose microseconds do not fit a signed 64-bit
    // integer, runs nothing.
    void seek(double seconds);

    // The environment a child is given: this process's, without every
    // variable whose upper-cased name starts with "PERL",
    // "MEDIAREMOTEADAPTER_" or "LD_" (the loader's overrides).
    static std::vector<std::string> adapterEnvironment(const std::vector<std::string>& environment);
    // The whole microseconds of a seek target, or none when it runs nothing.
    static std::optional<std::int64_t> seekMicros(double seconds);

private:
    struct State;

    MediaRemoteAdapterLocation location_;
    platform::MediaSession& session_;
    std::shared_ptr<State> state_;
};
