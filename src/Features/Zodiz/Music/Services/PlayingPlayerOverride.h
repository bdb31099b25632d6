#pragma once

#include "Features/Zodiz/Music/Services/MusicAppleScriptBridge.h"
#include "Features/Zodiz/Music/Services/MusicPlayerApp.h"
#include "Features/Zodiz/Music/Services/ScriptedNowPlaying.h"
#include "Platform/RunLoop.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Covers for a media session that reports nothing, or a paused source, while
// one of the players plays: on the service's request it asks the running
// players what they play and, when one answers, takes over, reporting that
// player's track at once and then every poll interval until the player can
// no longer be read.
//
// Main thread only; callbacks run there. Work still under way when the
// override goes away ends quietly.
class PlayingPlayerOverride final {
public:
    static constexpr double kPollIntervalSeconds = 2.0;

    struct Candidate {
        MusicPlayerApp app;
        ScriptedNowPlaying nowPlaying;
        friend bool operator==(const Candidate&, const Candidate&) = default;
    };

    // The players running now, in the order they are asked. The root decides
    // (under tests: none).
    using RunningPlayersProvider = std::function<std::vector<MusicPlayerApp>()>;

    PlayingPlayerOverride(MusicAppleScriptBridge bridge, platform::RunLoop& runLoop,
                          RunningPlayersProvider runningPlayers, double pollInterval = kPollIntervalSeconds);
    ~PlayingPlayerOverride();
    PlayingPlayerOverride(const PlayingPlayerOverride&) = delete;
    PlayingPlayerOverride& operator=(const PlayingPlayerOverride&) = delete;

    // Every reading of the overriding player: the one that won the search
    // (inside the takeover's start) and then each poll's, paused ones too.
    std::function<void(const ScriptedNowPlaying&, MusicPlayerApp)> onNowPlaying;
    // Once per takeover that ends by itself, after app() has been cleared.
    std::function<void()> onLost;

    // Looks for a playing player other than the one whose identifier is
    // `excluding`; takes over when one plays and `isStillPaused()` still holds
    // at the end. Nothing while overriding or already searching.
    void lookForPlaying(const std::optional<std::string>& excluding, std::function<bool()> isStillPaused);
    // Looks for any readable player (playing beats paused, then list order)
    // while the session is empty; takes over when `isStillEmpty()` still
    // holds at the end. Nothing while overriding.
    void checkFallback(std::function<bool()> isStillEmpty);
    // Ends a takeover without calling onLost; harmless at any time.
    void end();

    // The first playing candidate, else the first; none for none.
    static std::optional<Candidate> fallbackPlayer(const std::vector<Candidate>& candidates);

    // The player that overrides the session (commands go to it); none without a takeover.
    const std::optional<MusicPlayerApp>& app() const { return app_; }
    bool isSearching() const { return isSearching_; }
    bool isPolling() const { return pollTimer_.isScheduled() || pollInFlight_; }

private:
    void begin(MusicPlayerApp app, const ScriptedNowPlaying& nowPlaying);
    void schedulePoll();
    void poll();

    MusicAppleScriptBridge bridge_;
    platform::RunLoop& runLoop_;
    RunningPlayersProvider runningPlayers_;
    double pollInterval_;
    std::optional<MusicPlayerApp> app_;
    bool isSearching_ = false;
    // Bumped by every begin and end: a poll that returns to another takeover drops its answer.
    unsigned takeover_ = 0;
    bool pollInFlight_ = false;
    platform::Timer pollTimer_;
    // Held weakly by work under way, so that it ends once the override is gone.
    std::shared_ptr<PlayingPlayerOverride*> self_;
};
