/*
 * Turns commands and reads for a music player into typed script requests, and the raw answers into
 * plain values in seconds, percents and text. An operation that is given a player first checks
 * that it can be reached, then hands a request to the runner and passes the answer through a pure
 * value rule to the caller's completion. When the player cannot be reached, the completion is
 * posted to the run loop instead; only the quit's restore has none to post. No callback captures
 * the bridge, so the bridge may be gone by the time an answer arrives.
 */
#include "Features/Zodiz/Music/Services/MusicAppleScriptBridge.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using platform::PlayerOperation;
using platform::ScriptRequest;
using platform::ScriptResult;

constexpr double kMicrosPerSecond = 1'000'000.0;

// Fills in only the operation and the target; callers add the one argument their operation needs
// (seconds, on or volume).
ScriptRequest requestFor(PlayerOperation operation, MusicPlayerApp app) {
    ScriptRequest request;
    request.operation = operation;
    request.application = std::string(MusicPlayerApps::bundleIdentifier(app));
    return request;
}

// Only the streaming player can be found here; the system's music app never runs.
bool canReach(MusicPlayerApp app) {
    return app == MusicPlayerApp::spotify;
}

// Two different failures count as unanswered here: no result at all, and a result saying the
// player is not running. Code that must tell them apart, as activate does, looks at the result
// itself.
bool answered(const ScriptResult& answer) {
    return answer.has_value() && answer->isRunning;
}

// A missing or negative time reads as 0, so 2'500'000 gives 2.5 and -1 gives 0.
double secondsOrZero(const std::optional<std::int64_t>& micros) {
    return micros && *micros >= 0 ? static_cast<double>(*micros) / kMicrosPerSecond : 0.0;
}

std::string trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(kSpace);
    // Text that is empty or all whitespace has no first character to keep. Past this check the
    // search from the end must succeed, so its result needs no check.
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kSpace);
    return std::string(text.substr(first, last - first + 1));
}

// An absolute address: a scheme (a letter, then letters, digits, '+', '-' or
// '.'), a colon and something after it.
bool isAbsoluteAddress(std::string_view text) {
    const auto colon = text.find(':');
    // The colon must have text on both sides: "a:b" passes, while ":b" and "a:" do not.
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size()) {
        return false;
    }
    const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isAlpha(text[0])) {
        return false;
    }
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = text[i];
        if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    // Spaces, control characters and DEL are refused anywhere in the address. The cast matters
    // where char is signed: without it, bytes from 0x80 up would be negative and be refused as
    // control characters.
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

} // namespace

// The runner is kept as a pointer, which keeps the bridge assignable; it is not owned and must
// outlive every copy.
MusicAppleScriptBridge::MusicAppleScriptBridge(AppleScriptRunner& runner, Launcher launch)
    : runner_(&runner), launch_(std::move(launch)) {}

// ---- value rules

double MusicAppleScriptBridge::sentSeekSeconds(double seconds) {
    // The finite test is what stops positive infinity, which would pass the comparison with 0.
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

ScriptRequest MusicAppleScriptBridge::commandRequest(const PlayerCommand& command, MusicPlayerApp app) {
    if (const auto* seek = std::get_if<Seek>(&command)) {
        auto request = requestFor(PlayerOperation::seekTo, app);
        request.seconds = sentSeekSeconds(seek->seconds);
        return request;
    }
    // Seek has returned above, so the variant holds a Transport here; a further alternative would
    // make this std::get throw.
    switch (std::get<Transport>(command)) {
    case Transport::playPause:
        return requestFor(PlayerOperation::playPause, app);
    case Transport::play:
        return requestFor(PlayerOperation::play, app);
    case Transport::pause:
        return requestFor(PlayerOperation::pause, app);
    case Transport::next:
        return requestFor(PlayerOperation::next, app);
    case Transport::previous:
        return requestFor(PlayerOperation::previous, app);
    }
    // Reached only by a Transport value outside the five listed, which is sent as playPause.
    return requestFor(PlayerOperation::playPause, app);
}

std::optional<ScriptedNowPlaying> MusicAppleScriptBridge::nowPlayingFrom(const ScriptResult& answer) {
    // The status is matched exactly, so a stopped player or any other spelling reads as nothing
    // playing.
    if (!answered(answer) || (answer->playbackStatus != "Playing" && answer->playbackStatus != "Paused")) {
        return std::nullopt;
    }
    // Only a missing title ends the reading; one that is present but empty is passed on as it is.
    if (!answer->title) {
        return std::nullopt; // no current track to name
    }
    ScriptedNowPlaying reading;
    reading.title = *answer->title;
    reading.artist = answer->artist.value_or("");
    reading.album = answer->album.value_or("");
    reading.duration = secondsOrZero(answer->lengthMicros);
    reading.position = secondsOrZero(answer->positionMicros);
    reading.isPlaying = answer->playbackStatus == "Playing";
    return reading;
}

std::optional<SpotifyPlaybackModes> MusicAppleScriptBridge::modesFrom(const ScriptResult& answer) {
    // Both modes or nothing: a player that reports just one of them gives no reading, so callers
    // never take a default for a reported mode.
    if (!answered(answer) || !answer->shuffle || !answer->loopStatus) {
        return std::nullopt;
    }
    SpotifyPlaybackModes modes;
    modes.isShuffled = *answer->shuffle;
    modes.isRepeating = *answer->loopStatus != "None";
    // Unlike in nowPlayingFrom, a missing or negative position is not turned into 0 but leaves the
    // field at its default. A reported 0 is still stored.
    if (answer->positionMicros && *answer->positionMicros >= 0) {
        modes.position = static_cast<double>(*answer->positionMicros) / kMicrosPerSecond;
    }
    if (answer->title) {
        // A title of whitespace only counts as no name, and the field keeps its default.
        auto name = trimmed(*answer->title);
        if (!name.empty()) {
            modes.trackName = std::move(name);
        }
    }
    return modes;
}

std::optional<std::string> MusicAppleScriptBridge::artworkAddressFrom(const ScriptResult& answer) {
    if (!answered(answer) || !answer->artUrl) {
        return std::nullopt;
    }
    auto address = trimmed(*answer->artUrl);
    // The check runs on the trimmed text, because a leading or trailing newline from the player
    // would otherwise make the address fail.
    if (address.empty() || !isAbsoluteAddress(address)) {
        return std::nullopt;
    }
    return address;
}

int MusicAppleScriptBridge::clampedVolume(int volume) {
    return std::clamp(volume, 0, 100);
}

std::optional<int> MusicAppleScriptBridge::volumePercentFrom(const ScriptResult& answer) {
    if (!answered(answer) || !answer->volume) {
        return std::nullopt;
    }
    return platform::volumePercent(*answer->volume);
}

// The request is clamped before the comparison: a request of 130 is compared as 100, so a player
// that settled at 100 is not measured against a level it cannot reach.
std::optional<int> MusicAppleScriptBridge::restoreCorrection(int requested, int readBack) {
    return platform::volumeRestoreCorrection(clampedVolume(requested), readBack);
}

// ---- operations

namespace {

// Posts the work instead of running it, which keeps the promise that no completion runs before the
// call returns. Empty work is dropped here, so callers can pass on an empty `done` unchecked.
void later(AppleScriptRunner& runner, std::function<void()> work) {
    if (work) {
        runner.runLoop().post(std::move(work));
    }
}

ScriptRequest volumeRequest(int volume, MusicPlayerApp app) {
    auto request = requestFor(PlayerOperation::setVolume, app);
    // The runner takes a fraction: 35 becomes 0.35, and 150 is clamped to 100 and becomes 1.0. The
    // divisor must stay a double, since whole-number division would turn everything below 100 into
    // 0.
    request.volume = MusicAppleScriptBridge::clampedVolume(volume) / 100.0;
    return request;
}

} // namespace

void MusicAppleScriptBridge::send(const PlayerCommand& command, MusicPlayerApp app,
                                  std::function<void()> done) const {
    if (!canReach(app)) {
        later(*runner_, std::move(done));
        return;
    }
    // The answer is ignored: `done` means the request has ended, not that the player obeyed.
    runner_->run(commandRequest(command, app), [done = std::move(done)](ScriptResult) {
        if (done) {
            done();
        }
    });
}

// The player is fixed, so there is no reachability check; as with send, `done` runs whatever the
// answer was.
void MusicAppleScriptBridge::setSpotifyShuffle(bool on, std::function<void()> done) const {
    auto request = requestFor(PlayerOperation::setShuffle, MusicPlayerApp::spotify);
    request.on = on;
    runner_->run(std::move(request), [done = std::move(done)](ScriptResult) {
        if (done) {
            done();
        }
    });
}

void MusicAppleScriptBridge::setSpotifyRepeat(bool on, std::function<void()> done) const {
    auto request = requestFor(PlayerOperation::setRepeat, MusicPlayerApp::spotify);
    request.on = on;
    runner_->run(std::move(request), [done = std::move(done)](ScriptResult) {
        if (done) {
            done();
        }
    });
}

void MusicAppleScriptBridge::nowPlaying(
    MusicPlayerApp app, std::function<void(std::optional<ScriptedNowPlaying>)> completion) const {
    if (!canReach(app)) {
        // This wrapper is never empty itself, so the check that later makes cannot catch an empty
        // completion; it has to be made inside.
        later(*runner_, [completion = std::move(completion)] {
            if (completion) {
                completion(std::nullopt);
            }
        });
        return;
    }
    runner_->run(requestFor(PlayerOperation::readNowPlaying, app),
                 [completion = std::move(completion)](ScriptResult answer) {
                     if (completion) {
                         completion(nowPlayingFrom(answer));
                     }
                 });
}

void MusicAppleScriptBridge::spotifyPlaybackModes(
    std::function<void(std::optional<SpotifyPlaybackModes>)> completion) const {
    runner_->run(requestFor(PlayerOperation::readModes, MusicPlayerApp::spotify),
                 [completion = std::move(completion)](ScriptResult answer) {
                     if (completion) {
                         completion(modesFrom(answer));
                     }
                 });
}

void MusicAppleScriptBridge::spotifyArtworkURL(
    std::function<void(std::optional<std::string>)> completion) const {
    runner_->run(requestFor(PlayerOperation::readArtworkAddress, MusicPlayerApp::spotify),
                 [completion = std::move(completion)](ScriptResult answer) {
                     if (completion) {
                         completion(artworkAddressFrom(answer));
                     }
                 });
}

// Asks no player and always gives none, still by way of the run loop so that callers see the same
// order as with a real read.
void MusicAppleScriptBridge::musicArtworkData(
    std::function<void(std::optional<std::vector<std::uint8_t>>)> completion) const {
    later(*runner_, [completion = std::move(completion)] {
        if (completion) {
            completion(std::nullopt);
        }
    });
}

void MusicAppleScriptBridge::activate(MusicPlayerApp app, std::function<void()> done) const {
    if (!canReach(app)) {
        later(*runner_, std::move(done));
        return;
    }
    // The launcher is copied into the callback, since the bridge may be gone when the answer
    // comes. It is called before `done`, so `done` follows the launch call, though not necessarily
    // the end of the launch.
    runner_->run(requestFor(PlayerOperation::activate, app),
                 [launch = launch_, app, done = std::move(done)](ScriptResult answer) {
                     // Only a player that answered "not running" is started: no
                     // answer at all (onboarding not done, a hang) starts nothing.
                     if (answer && !answer->isRunning && launch) {
                         launch(std::string(MusicPlayerApps::bundleIdentifier(app)));
                     }
                     if (done) {
                         done();
                     }
                 });
}

void MusicAppleScriptBridge::soundVolume(const std::string& appName,
                                         std::function<void(std::optional<int>)> completion) const {
    // An unknown name and a player that cannot be reached end alike: the completion gets none and
    // no request is sent.
    const auto app = MusicPlayerApps::fromScriptName(appName);
    if (!app || !canReach(*app)) {
        later(*runner_, [completion = std::move(completion)] {
            if (completion) {
                completion(std::nullopt);
            }
        });
        return;
    }
    runner_->run(requestFor(PlayerOperation::readVolume, *app),
                 [completion = std::move(completion)](ScriptResult answer) {
                     if (completion) {
                         completion(volumePercentFrom(answer));
                     }
                 });
}

void MusicAppleScriptBridge::setSoundVolume(int volume, const std::string& appName,
                                            std::function<void()> done) const {
    const auto app = MusicPlayerApps::fromScriptName(appName);
    if (!app || !canReach(*app)) {
        later(*runner_, std::move(done));
        return;
    }
    runner_->run(volumeRequest(volume, *app), [done = std::move(done)](ScriptResult) {
        if (done) {
            done();
        }
    });
}

// Differs from setSoundVolume only in the operation: setting, reading back and correcting travel
// as a single request, so `done` runs once, after the whole restore.
void MusicAppleScriptBridge::restoreSoundVolume(int volume, const std::string& appName,
                                                std::function<void()> done) const {
    const auto app = MusicPlayerApps::fromScriptName(appName);
    if (!app || !canReach(*app)) {
        later(*runner_, std::move(done));
        return;
    }
    auto request = volumeRequest(volume, *app);
    // Replaces the setVolume that volumeRequest filled in; without this line the volume would be
    // set once, with no read-back.
    request.operation = PlayerOperation::restoreVolume;
    runner_->run(request, [done = std::move(done)](ScriptResult) {
        if (done) {
            done();
        }
    });
}

// Blocks the calling thread and posts nothing, so it does not depend on the run loop still
// turning. The result is dropped, and an unknown or unreachable player returns at once.
void MusicAppleScriptBridge::restoreSoundVolumeImmediately(int volume, const std::string& appName) const {
    const auto app = MusicPlayerApps::fromScriptName(appName);
    if (!app || !canReach(*app)) {
        return;
    }
    // One request: its three steps share the quit's one second.
    auto request = volumeRequest(volume, *app);
    request.operation = PlayerOperation::restoreVolume;
    runner_->runImmediately(request, AppleScriptRunner::kImmediateTimeoutSeconds);
}
