#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Features/Zodiz/Music/Services/AppleScriptExecuting.h"
#include "Platform/RunLoop.h"
#include "Platform/ScriptRunner.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// The one way the now-playing engine talks to players directly. Requests are
// carried out strictly one at a time, in the order they arrived, never on the
// main thread; each answer comes back on the main loop. A request that gets
// no answer within its time (3 s) is answered none and the next one starts,
// so a player that hangs delays nobody queued behind it beyond that; its late
// answer is dropped.
//
// Players answer typed readings here, never raw bytes, so there is one kind
// of request and no separate data request.
//
// Main thread only: run() is called there and every completion runs there.
// Completions of requests still waiting when the runner goes away are never
// called.
class AppleScriptRunner final : public SharedInstance<AppleScriptRunner> {
public:
    static constexpr double kRequestTimeoutSeconds = 3.0;
    // The volume restore at quit must not hold up the quit.
    static constexpr double kImmediateTimeoutSeconds = 1.0;

    using Completion = std::function<void(platform::ScriptResult)>;

    AppleScriptRunner(std::unique_ptr<AppleScriptExecuting> executor, platform::RunLoop& runLoop,
                      double timeoutSeconds = kRequestTimeoutSeconds);
    ~AppleScriptRunner();
    AppleScriptRunner(const AppleScriptRunner&) = delete;
    AppleScriptRunner& operator=(const AppleScriptRunner&) = delete;

    // Waits for its turn, then carries `request` out; `completion` (may be
    // empty) receives the answer on the main loop, never before run() returns.
    void run(platform::ScriptRequest request, Completion completion);

    // Carries `request` out at once on the calling thread, bypassing the
    // queue and the onboarding gate, within `timeoutSeconds`. Blocks: only
    // for the volume restore at quit.
    platform::ScriptResult runImmediately(const platform::ScriptRequest& request,
                                          double timeoutSeconds = kImmediateTimeoutSeconds);

    // True from the moment one request has been admitted until the last one
    // in line has finished.
    bool isExecuting() const;
    std::size_t waitingCount() const;

    platform::RunLoop& runLoop() const { return runLoop_; }

private:
    struct State;
    static void admitNext(const std::shared_ptr<State>& state);
    static void finish(const std::shared_ptr<State>& state, std::uint64_t turn,
                       platform::ScriptResult result);

    platform::RunLoop& runLoop_;
    std::shared_ptr<State> state_;
};
