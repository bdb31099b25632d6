/*
 * Queues player requests and gives each a numbered turn, so that one is under way at a time. run
 * adds to the queue, admitNext starts a turn with a deadline and hands the request to the
 * executor, and finish ends the turn from whichever comes first, the answer or the deadline. The
 * queue state is touched only on the main loop, so it needs no lock.
 */
#include "Features/Zodiz/Music/Services/AppleScriptRunner.h"

#include <deque>
#include <optional>
#include <utility>

// Held by a shared pointer while callbacks keep weak ones, so an answer or deadline arriving after
// the runner is gone finds nothing and does nothing.
struct AppleScriptRunner::State {
    struct Waiting {
        platform::ScriptRequest request;
        Completion completion;
    };

    State(std::unique_ptr<AppleScriptExecuting> e, platform::RunLoop& loop, double timeout)
        : executor(std::move(e)), runLoop(loop), timeoutSeconds(timeout) {}

    std::unique_ptr<AppleScriptExecuting> executor;
    platform::RunLoop& runLoop;
    double timeoutSeconds;
    // While isExecuting is false this queue is empty, apart from the moment inside run() before
    // the request is admitted.
    std::deque<Waiting> waitQueue;
    bool isExecuting = false;
    // The turn under way: its number, its caller and its time limit.
    std::uint64_t turn = 0;
    Completion current;
    platform::Timer deadline;
};

void AppleScriptRunner::finish(const std::shared_ptr<State>& state, std::uint64_t turn,
                               platform::ScriptResult result) {
    // If turn 1 times out and turn 2 starts, the late answer still carries 1 and is dropped
    // instead of ending turn 2.
    if (!state->isExecuting || state->turn != turn) {
        return; // a late answer of a turn already given up
    }
    // Taken out first, because admitNext below overwrites current with the next caller's
    // completion.
    auto completion = std::exchange(state->current, nullptr);
    state->deadline.cancel();
    if (state->waitQueue.empty()) {
        state->isExecuting = false;
    } else {
        admitNext(state);
    }
    // Called last, when the state is settled, so a completion may call run() again; its request
    // starts at once if the line is empty or joins the end.
    if (completion) {
        completion(std::move(result));
    }
}

// Starts the oldest waiter's turn. The executor may answer at once (a request
// it declines); that answer still comes back through the loop, so a caller is
// never answered inside run().
void AppleScriptRunner::admitNext(const std::shared_ptr<State>& state) {
    // Needs a waiter in the queue; both callers make sure of that.
    auto next = std::move(state->waitQueue.front());
    state->waitQueue.pop_front();
    state->isExecuting = true;
    const auto turn = ++state->turn;
    state->current = std::move(next.completion);
    std::weak_ptr<State> weak = state;
    state->deadline = platform::Timer::after(state->runLoop, state->timeoutSeconds, [weak, turn] {
        if (auto s = weak.lock()) {
            finish(s, turn, std::nullopt);
        }
    });
    platform::RunLoop* loop = &state->runLoop;
    // The answer may come from any thread, so that thread only posts to the loop; the weak pointer
    // is locked there, on the main thread. The loop is captured by plain pointer and has to
    // outlive any outstanding request.
    state->executor->execute(next.request, state->timeoutSeconds,
                             [weak, turn, loop](platform::ScriptResult result) {
                                 loop->post([weak, turn, result = std::move(result)]() mutable {
                                     if (auto s = weak.lock()) {
                                         finish(s, turn, std::move(result));
                                     }
                                 });
                             });
}

AppleScriptRunner::AppleScriptRunner(std::unique_ptr<AppleScriptExecuting> executor,
                                     platform::RunLoop& runLoop, double timeoutSeconds)
    : runLoop_(runLoop), state_(std::make_shared<State>(std::move(executor), runLoop, timeoutSeconds)) {}

AppleScriptRunner::~AppleScriptRunner() = default;

void AppleScriptRunner::run(platform::ScriptRequest request, Completion completion) {
    state_->waitQueue.push_back({std::move(request), std::move(completion)});
    if (!state_->isExecuting) {
        admitNext(state_);
    }
}

platform::ScriptResult AppleScriptRunner::runImmediately(const platform::ScriptRequest& request,
                                                         double timeoutSeconds) {
    // Leaves the queue, the turn number and isExecuting untouched, so a queued request may be
    // under way at the same time.
    return state_->executor->executeNow(request, timeoutSeconds);
}

bool AppleScriptRunner::isExecuting() const {
    return state_->isExecuting;
}

std::size_t AppleScriptRunner::waitingCount() const {
    return state_->waitQueue.size();
}
