#pragma once

#include "Platform/Expected.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// A child just started by spawnChild: its pid (not yet reaped: the caller
// waits for it) and the reading end of its standard output, or -1 when its
// output goes to the null device. The descriptor is the caller's to close.
struct SpawnedChild {
    pid_t pid = -1;
    int output = -1;
};

// Starts `executable` (an absolute path, no search) with `arguments` after
// the program name. Standard input and error are the null device; standard
// output is a pipe when `captureOutput`, else the null device. The child
// gets `environment` ("NAME=value" entries, exactly these), or ours when it
// is null, default signal handling, an empty signal mask, no descriptor of
// ours beyond the standard three, and SIGTERM should this process die. An
// exec that fails is an error carrying its errno, and leaves no child
// behind. Any thread; blocks only until the exec has happened.
Expected<SpawnedChild> spawnChild(const std::string& executable, const std::vector<std::string>& arguments,
                                  const std::vector<std::string>* environment, bool captureOutput);

} // namespace platform
