#pragma once

#include "Platform/ToolLauncher.h"

#include <cstddef>

namespace platform {

// Tools as plain child processes (spawnChild), each held by a pidfd from the
// moment it starts and signalled through it, and only until it is reaped, so
// that a signal can never reach a process that took the pid of one already
// gone. The waiting thread reads the output itself (poll on the pipe and the
// pidfd): the bytes have one owner until they are handed over. Where the
// kernel gives no pidfd, the end of a tool is looked for every 20 ms.
class ChildToolLauncher final : public ToolLauncher {
public:
    static constexpr std::size_t kDefaultOutputLimit = 64u * 1024u * 1024u;

    // Output beyond `outputLimit` bytes is still read, so that the tool goes
    // on, but dropped: its output then counts as never ending.
    explicit ChildToolLauncher(std::size_t outputLimit = kDefaultOutputLimit) : outputLimit_(outputLimit) {}

    std::unique_ptr<LaunchedTool> launch(const std::string& executable,
                                         const std::vector<std::string>& arguments,
                                         bool captureOutput) override;

private:
    std::size_t outputLimit_;
};

} // namespace platform
