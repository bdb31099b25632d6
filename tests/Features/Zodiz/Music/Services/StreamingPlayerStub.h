#pragma once

#include "Features/Zodiz/Music/Services/AppleScriptExecuting.h"
#include "Features/Zodiz/Music/Services/AppleScriptRunner.h"
#include "Features/Zodiz/Music/Services/MusicAppleScriptBridge.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tavrin::testing {

// The streaming player as the bridge reaches it: a volume, a cover address,
// and whether it runs. Answers at once unless `holdAnswers` is set, in which
// case answers wait for release(). Records every request.
struct StreamingPlayerState {
    bool running = true;
    std::optional<int> volume = 60; // percent; none: it gives no volume
    // The volume the player settles on when asked for one: the request by default.
    std::function<int(int)> settle = [](int requested) { return requested; };
    std::optional<std::string> artUrl;
    bool holdAnswers = false;

    std::vector<platform::ScriptRequest> requests;
    std::vector<int> volumesSet;
    // The time each request made at once (at quit) was given.
    std::vector<double> immediateTimeouts;
    std::deque<std::function<void()>> held;

    void releaseOne() {
        auto next = std::move(held.front());
        held.pop_front();
        next();
    }
};

class StreamingPlayerExecutor final : public AppleScriptExecuting {
public:
    explicit StreamingPlayerExecutor(std::shared_ptr<StreamingPlayerState> state)
        : state_(std::move(state)) {}

    void execute(const platform::ScriptRequest& request, double, Done done) override {
        state_->requests.push_back(request);
        auto answer = [state = state_, request, done = std::move(done)] { done(answerTo(*state, request)); };
        if (state_->holdAnswers) {
            state_->held.push_back(std::move(answer));
        } else {
            answer();
        }
    }

    platform::ScriptResult executeNow(const platform::ScriptRequest& request,
                                      double timeoutSeconds) override {
        state_->requests.push_back(request);
        state_->immediateTimeouts.push_back(timeoutSeconds);
        return answerTo(*state_, request);
    }

private:
    static platform::ScriptResult answerTo(StreamingPlayerState& state,
                                           const platform::ScriptRequest& request) {
        using platform::PlayerOperation;
        if (!state.running) {
            if (request.operation == PlayerOperation::activate) {
                platform::PlayerReading absent;
                absent.isRunning = false;
                return absent;
            }
            return std::nullopt;
        }
        platform::PlayerReading reading;
        switch (request.operation) {
        case PlayerOperation::readVolume:
            if (!state.volume) {
                return std::nullopt;
            }
            reading.volume = *state.volume / 100.0;
            break;
        case PlayerOperation::setVolume: {
            const int requested = static_cast<int>(std::lround(request.volume * 100));
            state.volumesSet.push_back(requested);
            state.volume = state.settle(requested);
            break;
        }
        case PlayerOperation::restoreVolume: {
            // As the backend does it: set, read back, correct once.
            const int target = static_cast<int>(std::lround(request.volume * 100));
            state.volumesSet.push_back(target);
            state.volume = state.settle(target);
            if (const auto again =
                    state.volume ? platform::volumeRestoreCorrection(target, *state.volume) : std::nullopt) {
                state.volumesSet.push_back(*again);
                state.volume = state.settle(*again);
            }
            break;
        }
        case PlayerOperation::readArtworkAddress:
            reading.artUrl = state.artUrl;
            break;
        default:
            break;
        }
        return reading;
    }

    std::shared_ptr<StreamingPlayerState> state_;
};

// A runner and bridge over the stub on a manual loop.
struct StreamingPlayerRig {
    explicit StreamingPlayerRig(platform::RunLoop& loop)
        : player(std::make_shared<StreamingPlayerState>()),
          runner(std::make_unique<StreamingPlayerExecutor>(player), loop), bridge(runner) {}

    std::shared_ptr<StreamingPlayerState> player;
    AppleScriptRunner runner;
    MusicAppleScriptBridge bridge;
};

} // namespace tavrin::testing
