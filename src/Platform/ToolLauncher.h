#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A command-line tool started by ToolLauncher::launch, owned by whoever
// started it. Every call blocks, on the thread that launched it: never the
// main thread.
class LaunchedTool {
public:
    virtual ~LaunchedTool() = default;

    // Waits up to `seconds` for the tool to end, reading its output
    // meanwhile, so a tool that prints more than a pipe holds goes on. Its
    // termination status once it has ended (the exit code, or the number of
    // the signal that ended it); none while it still runs.
    virtual std::optional<int> waitForExit(double seconds) = 0;
    // Waits up to `seconds` for the end of the tool's output and hands all of
    // it over, once. None when the end did not come in time (something the
    // tool started still holds the pipe), when the output was not captured,
    // was larger than the launcher keeps, or was handed over already.
    virtual std::optional<std::vector<std::uint8_t>> takeOutput(double seconds) = 0;
    // SIGTERM and SIGKILL. Harmless once the tool has ended: the signal goes
    // to this very process, never to a pid that another may have taken since.
    virtual void terminate() = 0;
    virtual void kill() = 0;
};

// Starting command-line tools and waiting for them with a time limit.
// Any thread but the main one, since what it starts is waited for.
class ToolLauncher {
public:
    virtual ~ToolLauncher() = default;

    // Starts `executable` (an absolute path; no search) with `arguments`.
    // Its standard output is captured when asked, else the null device;
    // standard input and error are the null device; the environment and the
    // working folder are ours. None when it could not be started. A tool
    // still running when its handle goes is killed.
    virtual std::unique_ptr<LaunchedTool>
    launch(const std::string& executable, const std::vector<std::string>& arguments, bool captureOutput) = 0;
};

} // namespace platform
