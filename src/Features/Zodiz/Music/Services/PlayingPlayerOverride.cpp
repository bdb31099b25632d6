/*
 * Lets a player that is asked directly take over the now-playing display. lookForPlaying and
 * checkFallback each question the running players one by one through the bridge, and a suitable
 * answer leads to begin, which reports it and starts polling. poll repeats until the player quits
 * or stops answering, which calls onLost, or until end is called. Since answers arrive later,
 * callbacks reach the object only through a weak reference, and takeover_ tells them whether they
 * still belong to the current takeover.
 */
#include "Features/Zodiz/Music/Services/PlayingPlayerOverride.h"

#include <algorithm>
#include <utility>

namespace {

using Weak = std::weak_ptr<PlayingPlayerOverride*>;

// The shared pointer owns just a cell with the object's address and goes away with the object, so
// null means destroyed. The raw pointer returned does not keep the object alive and is meant for
// use within the current callback only.
PlayingPlayerOverride* alive(const Weak& weak) {
    auto strong = weak.lock();
    return strong ? *strong : nullptr;
}

} // namespace

PlayingPlayerOverride::PlayingPlayerOverride(MusicAppleScriptBridge bridge, platform::RunLoop& runLoop,
                                             RunningPlayersProvider runningPlayers, double pollInterval)
    : bridge_(std::move(bridge)), runLoop_(runLoop), runningPlayers_(std::move(runningPlayers)),
      pollInterval_(pollInterval), self_(std::make_shared<PlayingPlayerOverride*>(this)) {}

PlayingPlayerOverride::~PlayingPlayerOverride() = default;

// Prefers the first playing candidate, else takes the first of all: a paused one followed by a
// playing one gives the second, two paused ones give the first. Order therefore matters only among
// equals.
std::optional<PlayingPlayerOverride::Candidate>
PlayingPlayerOverride::fallbackPlayer(const std::vector<Candidate>& candidates) {
    const auto playing = std::find_if(candidates.begin(), candidates.end(),
                                      [](const Candidate& c) { return c.nowPlaying.isPlaying; });
    if (playing != candidates.end()) {
        return *playing;
    }
    if (candidates.empty()) {
        return std::nullopt;
    }
    return candidates.front();
}

namespace {

// Asks `players` from `index` on, one after another, for the first that plays.
void askForPlaying(Weak weak, MusicAppleScriptBridge bridge, std::vector<MusicPlayerApp> players,
                   std::size_t index,
                   std::function<void(std::optional<PlayingPlayerOverride::Candidate>)> found) {
    // The list is used up without a playing one; `found` still has to be called, because the
    // search flag is cleared there.
    if (index >= players.size()) {
        found(std::nullopt);
        return;
    }
    const auto app = players[index];
    // The bridge is copied into the callback, not moved, because this very call is made on it. The
    // callback is mutable and moves its captures on to the next step, so it can serve for one
    // answer only.
    bridge.nowPlaying(app, [weak, bridge, players = std::move(players), index, app,
                            found = std::move(found)](std::optional<ScriptedNowPlaying> reading) mutable {
        // With the owner gone the chain ends silently: no further player is asked and `found` is
        // not called.
        if (alive(weak) == nullptr) {
            return;
        }
        if (reading && reading->isPlaying) {
            found(PlayingPlayerOverride::Candidate{app, *reading});
            return;
        }
        // No answer and a paused player are treated alike: the next one is asked.
        askForPlaying(std::move(weak), std::move(bridge), std::move(players), index + 1, std::move(found));
    });
}

// Asks every one of `players` and collects each reading, paused or playing.
void collectReadings(Weak weak, MusicAppleScriptBridge bridge, std::vector<MusicPlayerApp> players,
                     std::size_t index, std::vector<PlayingPlayerOverride::Candidate> collected,
                     std::function<void(std::vector<PlayingPlayerOverride::Candidate>)> done) {
    if (index >= players.size()) {
        done(std::move(collected));
        return;
    }
    const auto app = players[index];
    bridge.nowPlaying(app, [weak, bridge, players = std::move(players), index, app,
                            collected = std::move(collected),
                            done = std::move(done)](std::optional<ScriptedNowPlaying> reading) mutable {
        if (alive(weak) == nullptr) {
            return;
        }
        // A player without an answer is left out, so the list may be shorter than `players` but
        // keeps its order.
        if (reading) {
            collected.push_back({app, *reading});
        }
        collectReadings(std::move(weak), std::move(bridge), std::move(players), index + 1,
                        std::move(collected), std::move(done));
    });
}

} // namespace

// Looks for a player that is playing now, leaving out the one named by `excluding`. It does
// nothing during a takeover or while an earlier search is still waiting for answers.
void PlayingPlayerOverride::lookForPlaying(const std::optional<std::string>& excluding,
                                           std::function<bool()> isStillPaused) {
    if (app_ || isSearching_) {
        return;
    }
    auto candidates = runningPlayers_ ? runningPlayers_() : std::vector<MusicPlayerApp>{};
    std::erase_if(candidates, [&](MusicPlayerApp app) {
        return excluding && MusicPlayerApps::bundleIdentifier(app) == *excluding;
    });
    if (candidates.empty()) {
        return;
    }
    // Set before the first question, so that even an answer given at once clears it afterwards and
    // the flag cannot stay stuck.
    isSearching_ = true;
    Weak weak = self_;
    askForPlaying(weak, bridge_, std::move(candidates), 0,
                  [weak, isStillPaused = std::move(isStillPaused)](std::optional<Candidate> find) {
                      auto* self = alive(weak);
                      if (self == nullptr) {
                          return;
                      }
                      // Cleared whatever the outcome, or no later search could start.
                      self->isSearching_ = false;
                      // The situation may have changed while the players answered, so it is
                      // checked again: another takeover may have begun, or the pause may be over.
                      // An empty isStillPaused prevents the takeover.
                      if (find && !self->app_ && isStillPaused && isStillPaused()) {
                          self->begin(find->app, find->nowPlaying);
                      }
                  });
}

// Unlike lookForPlaying this also accepts a paused player, so it needs every reading before it can
// choose. It does not use isSearching_, so checks may overlap; the test of app_ lets the first to
// finish win.
void PlayingPlayerOverride::checkFallback(std::function<bool()> isStillEmpty) {
    if (app_) {
        return;
    }
    auto players = runningPlayers_ ? runningPlayers_() : std::vector<MusicPlayerApp>{};
    if (players.empty()) {
        return;
    }
    Weak weak = self_;
    collectReadings(weak, bridge_, std::move(players), 0, {},
                    [weak, isStillEmpty = std::move(isStillEmpty)](std::vector<Candidate> candidates) {
                        auto* self = alive(weak);
                        if (self == nullptr) {
                            return;
                        }
                        const auto pick = fallbackPlayer(candidates);
                        if (pick && isStillEmpty && isStillEmpty() && !self->app_) {
                            self->begin(pick->app, pick->nowPlaying);
                        }
                    });
}

// Raising the number makes answers still on their way count as outdated, since cancelling the
// timer cannot recall a question already asked. onLost is not called here, and a search under way
// is not stopped.
void PlayingPlayerOverride::end() {
    app_.reset();
    ++takeover_;
    pollTimer_.cancel();
    pollInFlight_ = false;
}

void PlayingPlayerOverride::begin(MusicPlayerApp app, const ScriptedNowPlaying& nowPlaying) {
    app_ = app;
    // Each takeover has its own number, so a later one of the same player is still told apart.
    const auto takeover = ++takeover_;
    pollTimer_.cancel();
    pollInFlight_ = false;
    if (onNowPlaying) {
        onNowPlaying(nowPlaying, app);
    }
    // The handler may have called end or caused another takeover. If this one is number 5 and the
    // handler ends it, the number is 6 and no poll is scheduled for it.
    if (takeover_ == takeover && app_ == app) {
        schedulePoll();
    }
}

// Sets a single wait. The next one follows only after an answer has been handled, so a slow player
// does not pile up questions.
void PlayingPlayerOverride::schedulePoll() {
    Weak weak = self_;
    const auto takeover = takeover_;
    pollTimer_ = platform::Timer::after(runLoop_, pollInterval_, [weak, takeover] {
        auto* self = alive(weak);
        if (self != nullptr && self->takeover_ == takeover && self->app_) {
            self->poll();
        }
    });
}

// Requires app_ to be set, which the timer callback checks just before. The player is copied
// because app_ may be reset while the answer is awaited.
void PlayingPlayerOverride::poll() {
    const auto player = *app_;
    const auto takeover = takeover_;
    const auto lost = [this] {
        // Ended before onLost runs, so the handler finds no takeover in force and can start a new
        // search from there.
        end();
        if (onLost) {
            onLost();
        }
    };
    const auto running = runningPlayers_ ? runningPlayers_() : std::vector<MusicPlayerApp>{};
    if (std::find(running.begin(), running.end(), player) == running.end()) {
        lost(); // a player that has quit is not asked
        return;
    }
    pollInFlight_ = true;
    Weak weak = self_;
    bridge_.nowPlaying(player, [weak, takeover, player](std::optional<ScriptedNowPlaying> reading) {
        auto* self = alive(weak);
        if (self == nullptr || self->takeover_ != takeover || self->app_ != player) {
            return; // ended, or another takeover, while the player was asked
        }
        self->pollInFlight_ = false;
        // One missing answer is enough to give up the takeover; there is no second try.
        if (!reading) {
            self->end();
            if (self->onLost) {
                self->onLost();
            }
            return;
        }
        // A paused reading is passed on like a playing one and does not end the takeover.
        if (self->onNowPlaying) {
            self->onNowPlaying(*reading, player);
        }
        // The handler may have ended or replaced the takeover, as in begin, so polling goes on
        // only if it still stands.
        if (self->takeover_ == takeover && self->app_ == player) {
            self->schedulePoll();
        }
    });
}
