#pragma once

#include "Platform/SystemSounds.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct ca_context;

namespace platform {

// Alert sounds through libcanberra's PulseAudio driver, from the freedesktop
// sound theme: "Tink" is the theme's `bell`, "Glass" its `complete`. Where the
// theme is not on the data path, its installed file is played instead.
//
// Opening the sound server's connection can take a while, so a worker thread
// of its own owns the context and plays what play() queues; the main thread
// never waits. No sound server, a missing sound or an unknown name plays
// nothing, silently. A connection that failed to open or was lost (the sound
// server restarted) is dropped and opened again at the next sound, and a
// sound that finds it lost tries once more on a new one. The worker is
// stopped and joined in the destructor.
class CanberraSystemSounds final : public SystemSounds {
public:
    // Where the freedesktop theme's files are installed.
    static constexpr const char* kThemeFolder = "/usr/share/sounds/freedesktop/stereo";

    CanberraSystemSounds();
    ~CanberraSystemSounds() override;

    CanberraSystemSounds(const CanberraSystemSounds&) = delete;
    CanberraSystemSounds& operator=(const CanberraSystemSounds&) = delete;

    void play(const std::string& name) override;

    // The theme's event id for a name, or none for a name it does not know.
    static std::optional<std::string> eventID(const std::string& name);

    // For tests: waits up to `seconds` until every queued sound has finished
    // playing (or failed) and returns how many played to their end so far.
    int waitUntilIdle(double seconds);

private:
    struct Context;

    void run();
    // Hands one sound to the server; false when the connection turned out
    // to be gone, so the caller may open a new one.
    bool playOn(ca_context* context, const std::string& id);

    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::string> queue_;
    // A sound taken from the queue and not yet handed to the server.
    bool handing_ = false;
    // Sounds handed to the server that have not finished yet.
    int playing_ = 0;
    int finished_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace platform
