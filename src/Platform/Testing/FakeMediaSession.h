#pragma once

#include "Platform/MediaSession.h"
#include "Platform/RunLoop.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::testing {

// A child the test speaks for: its output and its end come when the test
// says, through the session's queue like a real child's.
class FakeChildProcess final : public ChildProcess, public std::enable_shared_from_this<FakeChildProcess> {
public:
    FakeChildProcess(RunLoop& queue, MediaSession::Command command, MediaSession::OutputHandler onOutput,
                     MediaSession::ExitHandler onExit)
        : command(std::move(command)), queue_(queue), onOutput_(std::move(onOutput)),
          onExit_(std::move(onExit)) {}

    const MediaSession::Command command;
    // Whether terminate() ends the child (with status 15, as SIGTERM would).
    bool endsWhenTerminated = true;
    int terminateRequests = 0;

    // Output, as the child would print it.
    void print(const std::string& text);
    void printBytes(std::vector<std::uint8_t> bytes);
    // The child ends: the end of its output, then its status.
    void exit(int status);
    bool hasExited() const { return exited_; }
    // The first argument after the executable ("stream", "get", …).
    std::string verb() const { return command.arguments.empty() ? std::string() : command.arguments.front(); }

    void terminate() override;
    bool waitForExit(double) override { return exited_; }

private:
    RunLoop& queue_;
    MediaSession::OutputHandler onOutput_;
    MediaSession::ExitHandler onExit_;
    bool exited_ = false;
};

// The session on the test's run loop: the queue's work and timers run there.
// performAndWait() first runs what was posted before it, as a serial queue
// would, then the work itself, on the caller's thread.
class FakeMediaSession final : public MediaSession {
public:
    explicit FakeMediaSession(ManualRunLoop& queue) : queue_(queue) {}

    Expected<std::shared_ptr<ChildProcess>> launch(const Command& command, OutputHandler onOutput,
                                                   ExitHandler onExit) override;
    void perform(std::function<void()> work) override { queue_.post(std::move(work)); }
    void performAndWait(std::function<void()> work) override {
        ++waits;
        queue_.runPending();
        work();
    }
    void performAfter(double seconds, std::function<void()> work) override {
        queue_.after(seconds, std::move(work));
    }
    void terminateMatching(const std::string& executable, const std::vector<std::string>& leading) override {
        leftoverKills.push_back({executable, leading});
    }
    std::vector<std::string> environment() const override { return environmentEntries; }
    std::optional<std::string> executableDirectory() const override { return directory; }
    bool isExecutable(const std::string& path) const override { return executables.count(path) > 0; }

    // Test controls.
    struct LeftoverKill {
        std::string executable;
        std::vector<std::string> leadingArguments;
    };
    std::vector<LeftoverKill> leftoverKills;
    std::vector<std::string> environmentEntries;
    std::optional<std::string> directory;
    std::set<std::string> executables;
    // The next launches fail with this message, one per entry.
    std::vector<std::string> launchFailures;
    int waits = 0;
    // Every child launched, oldest first.
    std::vector<std::shared_ptr<FakeChildProcess>> children;

    // The launched children with `verb`, oldest first.
    std::vector<std::shared_ptr<FakeChildProcess>> childrenWithVerb(const std::string& verb) const;
    // The children with `verb` that have not exited.
    std::vector<std::shared_ptr<FakeChildProcess>> runningWithVerb(const std::string& verb) const;

private:
    ManualRunLoop& queue_;
};

} // namespace platform::testing
