#pragma once

#include "Platform/Expected.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// What the desktop tells about the quit request the application is handling
// right now. All false when the quit did not come from the desktop (the
// application's own Quit command, a signal).
struct QuitRequest {
    bool isQuitRequest = false;
    // Part of a log-out, restart or shut-down.
    bool carriesQuitReason = false;
    // Sent by this very process to itself.
    bool fromThisProcess = false;
};

// The quit in progress, and starting a helper that outlives the application.
// Main thread only.
class SystemQuit {
public:
    virtual ~SystemQuit() = default;

    virtual QuitRequest currentQuitRequest() = 0;
    // Starts `executable` with `arguments` (after the program name) without
    // waiting for it. Its output and errors go to the null device; its input
    // is left as it is. The error's message describes a failed start.
    virtual Expected<void> launchDetached(const std::filesystem::path& executable,
                                          const std::vector<std::string>& arguments) = 0;
};

} // namespace platform
