/*
 * Checks the queue that passes player requests to an executor one at a time and brings each answer
 * back on the run loop. HeldExecutor leaves requests open so that a test chooses when an answer
 * arrives, and RunnerFixture joins it to a runner and a loop turned by hand. An answer reaches its
 * callback only when the loop turns, so a test has to call runPending or advance before it looks
 * at the results. The later tests use DefaultAppleScriptExecutor to check the onboarding gate and
 * the worker thread, and runImmediately, which passes by both queue and gate.
 */
#include "Features/Zodiz/Music/Services/AppleScriptRunner.h"

#include "Features/Zodiz/Music/Services/DefaultAppleScriptExecutor.h"
#include "Platform/Linux/ThreadPoolBackground.h"
#include "ScriptTestSupport.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using platform::PlayerOperation;
using platform::ScriptRequest;
using platform::ScriptResult;
using platform::testing::ManualRunLoop;

namespace {

ScriptRequest request(std::string application, PlayerOperation operation = PlayerOperation::readNowPlaying) {
    ScriptRequest r;
    r.operation = operation;
    r.application = std::move(application);
    return r;
}

// The reading converts to a filled ScriptResult; a request that brought no reading is
// std::nullopt.
ScriptResult titled(const std::string& title) {
    platform::PlayerReading reading;
    reading.title = title;
    return reading;
}

// An executor that keeps every request open until the test answers it, and
// notes how many were open at once.
class HeldExecutor final : public AppleScriptExecuting {
public:
    struct Open {
        ScriptRequest request;
        double timeout;
        Done done;
    };

    // Stores the request and returns without calling done, so the runner stays busy until the test
    // answers or the time runs out. The count goes up before the maximum is taken, so a second
    // request started too early would leave maxRunning at 2.
    void execute(const ScriptRequest& request, double timeoutSeconds, Done done) override {
        open.push_back({request, timeoutSeconds, std::move(done)});
        ++running;
        maxRunning = std::max(maxRunning, running);
    }
    // Answers the oldest open request.
    void answer(ScriptResult result) {
        // Needs at least one open request. The entry is moved out and erased before its callback
        // runs, since a callback that led to another execute would push into the same vector and
        // could invalidate a reference to its front.
        auto next = std::move(open.front());
        open.erase(open.begin());
        --running;
        next.done(std::move(result));
    }

    std::vector<Open> open;
    int running = 0;
    int maxRunning = 0;
};

struct RunnerFixture {
    RunnerFixture() {
        auto held = std::make_unique<HeldExecutor>();
        // Taken before ownership moves to the runner; the pointer is valid only as long as the
        // runner lives.
        executor = held.get();
        runner = std::make_unique<AppleScriptRunner>(std::move(held), loop);
    }
    // Issues a request whose answer is noted under `name`.
    void issue(const std::string& name) {
        runner->run(request(name), [this, name](ScriptResult result) {
            // A failed request and a reading without a title are both noted as none.
            answers.push_back(name + "=" + (result && result->title ? *result->title : "none"));
        });
    }

    // Declared before the runner that is built on it, so it is destroyed after it.
    ManualRunLoop loop;
    HeldExecutor* executor = nullptr;
    std::unique_ptr<AppleScriptRunner> runner;
    std::vector<std::string> answers;
};

TEST(AppleScriptRunner, CarriesRequestsOutOneAtATimeInArrivalOrder) {
    RunnerFixture f;
    f.issue("a");
    ASSERT_EQ(f.executor->open.size(), 1u) << "an idle runner starts a request at once";
    f.issue("b");
    f.issue("c");
    f.issue("d");
    EXPECT_EQ(f.executor->open.size(), 1u);
    EXPECT_EQ(f.runner->waitingCount(), 3u);

    for (const char* title : {"A", "B", "C", "D"}) {
        ASSERT_FALSE(f.executor->open.empty());
        f.executor->answer(titled(title));
        // This turn both delivers the answer and starts the next waiting request, which is why the
        // check at the top of the loop finds one open again.
        f.loop.runPending();
    }
    EXPECT_EQ(f.answers, (std::vector<std::string>{"a=A", "b=B", "c=C", "d=D"}));
    EXPECT_EQ(f.executor->maxRunning, 1);
    EXPECT_FALSE(f.runner->isExecuting());
    EXPECT_EQ(f.runner->waitingCount(), 0u);
}

TEST(AppleScriptRunner, AnswersOnTheMainLoopNeverInsideRun) {
    RunnerFixture f;
    f.issue("a");
    f.executor->answer(titled("A")); // an executor may answer at once
    EXPECT_TRUE(f.answers.empty());
    f.loop.runPending();
    EXPECT_EQ(f.answers, (std::vector<std::string>{"a=A"}));

    // A request issued from a completion queues behind those already waiting.
    f.runner->run(request("x"), [&](ScriptResult) { f.issue("after-x"); });
    // Issued while x is still open, so y is already waiting when the completion of x adds after-x.
    // The turn that delivers x then starts y, not after-x.
    f.issue("y");
    f.executor->answer(std::nullopt);
    f.loop.runPending();
    ASSERT_EQ(f.executor->open.size(), 1u);
    EXPECT_EQ(f.executor->open.front().request.application, "y");
}

TEST(AppleScriptRunner, GivesUpOnARequestAfterItsTimeAndDropsItsLateAnswer) {
    RunnerFixture f;
    f.issue("hung");
    f.issue("next");
    EXPECT_EQ(f.executor->open.front().timeout, AppleScriptRunner::kRequestTimeoutSeconds);

    // Just short of the three seconds; the further 0.1 s completes them and the request is
    // answered with no reading.
    f.loop.advance(2.9);
    EXPECT_TRUE(f.answers.empty());
    f.loop.advance(0.1);
    EXPECT_EQ(f.answers, (std::vector<std::string>{"hung=none"}));
    ASSERT_EQ(f.executor->open.size(), 2u) << "the next request starts when the hung one is given up";

    // The oldest open entry is still the hung one, because giving up does not close it in the
    // executor. Its answer must not be taken for that of the request now running.
    f.executor->answer(titled("late")); // the hung player answers after all
    f.loop.runPending();
    EXPECT_EQ(f.answers, (std::vector<std::string>{"hung=none"}));

    // The next request has its own three seconds from its start.
    f.loop.advance(2.0);
    f.executor->answer(titled("N"));
    f.loop.runPending();
    EXPECT_EQ(f.answers, (std::vector<std::string>{"hung=none", "next=N"}));
    // Goes past the moment when the time of the second request would have run out, to show that an
    // answered request gets no second answer.
    f.loop.advance(5.0);
    EXPECT_EQ(f.answers.size(), 2u);
    EXPECT_FALSE(f.runner->isExecuting());
}

TEST(AppleScriptRunner, WaitersAreNeverAnsweredOnceTheRunnerIsGone) {
    RunnerFixture f;
    f.issue("a");
    f.issue("b");
    // Resetting the runner destroys the executor and its list, so the open requests are moved out
    // first to keep their callbacks callable.
    auto open = std::move(f.executor->open);
    f.runner.reset();
    open.front().done(titled("A")); // an answer arriving after the runner went away
    f.loop.runPending();
    // Long enough for a timeout left in the loop to fire, which must not reach the waiters either.
    f.loop.advance(10);
    EXPECT_TRUE(f.answers.empty());
}

TEST(DefaultAppleScriptExecutor, AsksTheOnboardingGateBeforeEveryRequest) {
    tavrin::testing::TestEnvironment env;
    const auto defaults = env.environment().userDefaults();
    ManualRunLoop loop;
    platform::testing::FakeBackground background(true);
    platform::testing::FakeScriptRunner scripts;
    scripts.answerAll(titled("T"));
    // The gate is asked again for each request, so a change in the defaults takes effect on the
    // same runner. An absent key counts the same as false.
    AppleScriptRunner runner(std::make_unique<DefaultAppleScriptExecutor>(
                                 scripts, background, DefaultAppleScriptExecutor::onboardingGate(defaults)),
                             loop);
    std::vector<ScriptResult> results;
    const auto ask = [&] {
        runner.run(request("com.spotify.client"), [&](ScriptResult r) { results.push_back(std::move(r)); });
        loop.runPending();
    };

    ask(); // key absent
    defaults->set(DefaultAppleScriptExecutor::kOnboardingCompletedKey, false);
    ask();
    EXPECT_TRUE(scripts.requests().empty()) << "nothing reaches a player before onboarding";
    defaults->set(DefaultAppleScriptExecutor::kOnboardingCompletedKey, true);
    ask(); // no restart needed
    // A refused request is still answered, with nullopt, so it does not block the queue; only the
    // third one reaches the scripts.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0], std::nullopt);
    EXPECT_EQ(results[1], std::nullopt);
    EXPECT_EQ(results[2], titled("T"));
    ASSERT_EQ(scripts.requests().size(), 1u);
    EXPECT_EQ(scripts.timeouts().front(), AppleScriptRunner::kRequestTimeoutSeconds);
    EXPECT_FALSE(runner.isExecuting());
}

TEST(DefaultAppleScriptExecutor, CarriesRequestsOutOffTheMainThread) {
    ManualRunLoop loop;
    platform::ThreadPoolBackground background(2);
    platform::testing::FakeScriptRunner scripts;
    const auto mainThread = std::this_thread::get_id();
    // Starts as true so that the last check fails if the handler never runs. It is atomic because
    // the handler writes it from a worker thread.
    std::atomic<bool> onMain{true};
    scripts.setHandler([&](const ScriptRequest&, double) {
        onMain = std::this_thread::get_id() == mainThread;
        return titled("T");
    });
    AppleScriptRunner runner(
        std::make_unique<DefaultAppleScriptExecutor>(scripts, background, [] { return true; }), loop);
    // The outer optional tells whether an answer came at all, the inner one whether it holds a
    // reading.
    std::optional<ScriptResult> result;
    runner.run(request("com.spotify.client"), [&](ScriptResult r) { result = std::move(r); });
    // The worker runs in real time, so the test keeps turning the loop, which delivers the answer,
    // and stops after five seconds instead of hanging.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!result && std::chrono::steady_clock::now() < until) {
        loop.runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(result.has_value()) << "no answer within 5 s";
    EXPECT_EQ(*result, titled("T"));
    EXPECT_FALSE(onMain);
}

TEST(AppleScriptRunner, RunsTheQuitRequestAtOnceOutsideTheQueueAndTheGate) {
    tavrin::testing::ScriptHarness h(/*holdBackground=*/true);
    h.allowed = false;
    h.scripts.answerAll(titled("now"));
    h.runner.run(request("queued"), nullptr); // the queue is busy
    // The answer is the return value, with no turn of the loop, even though the gate is closed and
    // another request holds the queue.
    const auto result = h.runner.runImmediately(request("com.spotify.client", PlayerOperation::setVolume));
    EXPECT_EQ(result, titled("now"));
    // One entry only: the queued request is still held back in the background.
    ASSERT_EQ(h.scripts.timeouts().size(), 1u);
    EXPECT_EQ(h.scripts.timeouts().front(), AppleScriptRunner::kImmediateTimeoutSeconds);
}

} // namespace
