#pragma once

#include "Platform/MediaSession.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The media session on plain processes: vfork and exec with pipes, one
// worker thread as the serial queue, one reader thread per child that
// forwards its output and then reaps it. A child is asked to end (SIGTERM)
// when this process dies, and is killed when the session goes while it
// still runs.
class ChildProcessMediaSession final : public MediaSession {
public:
    // `procRoot` is where processes are listed (the tests point it elsewhere).
    explicit ChildProcessMediaSession(std::string procRoot = "/proc");
    ~ChildProcessMediaSession() override;
    ChildProcessMediaSession(const ChildProcessMediaSession&) = delete;
    ChildProcessMediaSession& operator=(const ChildProcessMediaSession&) = delete;

    Expected<std::shared_ptr<ChildProcess>> launch(const Command& command, OutputHandler onOutput,
                                                   ExitHandler onExit) override;
    void perform(std::function<void()> work) override;
    void performAndWait(std::function<void()> work) override;
    void performAfter(double seconds, std::function<void()> work) override;
    void terminateMatching(const std::string& executable,
                           const std::vector<std::string>& leadingArguments) override;
    std::vector<std::string> environment() const override;
    std::optional<std::string> executableDirectory() const override;
    bool isExecutable(const std::string& path) const override;

    // The arguments of a /proc/<pid>/cmdline text (NUL-separated).
    static std::vector<std::string> splitCommandLine(std::string_view bytes);
    // Whether a process with arguments `argv` whose executable link reads
    // `exeLink` runs `executable` with `leadingArguments` first.
    static bool runsCommand(const std::vector<std::string>& argv, const std::string& exeLink,
                            const std::string& executable, const std::vector<std::string>& leadingArguments);

private:
    struct Queue;
    struct Child;

    std::string procRoot_;
    std::shared_ptr<Queue> queue_;
    std::vector<std::shared_ptr<Child>> children_; // touched on the queue and in the destructor
};

} // namespace platform
