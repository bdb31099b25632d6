#pragma once

#include "Platform/Expected.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A child process started by MediaSession::launch.
class ChildProcess {
public:
    virtual ~ChildProcess() = default;
    // Asks the process to end (SIGTERM). Harmless once it has ended: an ended
    // process is never signalled again, so no other process is hit.
    virtual void terminate() = 0;
    // Waits up to `seconds` for the process to end; whether it has ended.
    virtual bool waitForExit(double seconds) = 0;
};

// What the now-playing adapter needs of the system: child processes whose
// standard output is read through a pipe (standard input and error are the
// null device), the environment to give them, a serial queue on which all
// of the adapter's work and every callback below run, and the ending of
// adapter streams left over from an earlier run.
//
// Threads: launch() and terminateMatching() are called on the queue;
// perform(), performAfter() and the readers may be called from any thread;
// performAndWait() from any thread but the queue's own. The session outlives
// everything that uses it; children still running when it goes are killed.
class MediaSession {
public:
    struct Command {
        std::string executable; // absolute path
        std::vector<std::string> arguments;
        std::vector<std::string> environment; // "NAME=value" entries, exactly these
    };
    // A chunk of the child's output, in order; an empty chunk is the end of it.
    using OutputHandler = std::function<void(std::vector<std::uint8_t> chunk)>;
    // The child ended: its exit code, or the number of the signal that ended it.
    // Comes once, after the end of the output.
    using ExitHandler = std::function<void(int status)>;

    virtual ~MediaSession() = default;

    // Starts the command; the handlers run on the queue. An error when it
    // could not be started (its message is the reason, for the log).
    virtual Expected<std::shared_ptr<ChildProcess>> launch(const Command& command, OutputHandler onOutput,
                                                           ExitHandler onExit) = 0;

    // Runs `work` on the queue, after everything posted before it.
    virtual void perform(std::function<void()> work) = 0;
    // Runs `work` on the queue and returns once it has run.
    virtual void performAndWait(std::function<void()> work) = 0;
    // Runs `work` on the queue `seconds` from now. Cannot be cancelled: the
    // work checks whether it still applies.
    virtual void performAfter(double seconds, std::function<void()> work) = 0;

    // Signals (SIGTERM) every process of the current user, other than this
    // one, that runs `executable` with `leadingArguments` as its first
    // arguments and whose parent is not another running copy of this
    // program, and returns once they were signalled. Called on the queue;
    // failures are ignored.
    virtual void terminateMatching(const std::string& executable,
                                   const std::vector<std::string>& leadingArguments) = 0;

    // This process's environment as "NAME=value" entries.
    virtual std::vector<std::string> environment() const = 0;
    // The folder of the running program's executable; none when unknown.
    virtual std::optional<std::string> executableDirectory() const = 0;
    // Whether `path` names a regular file this user may execute.
    virtual bool isExecutable(const std::string& path) const = 0;
};

} // namespace platform
