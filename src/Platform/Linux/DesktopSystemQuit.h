#pragma once

#include "Platform/SystemQuit.h"

namespace platform {

// Linux desktops never ask a running program to quit so that a newly
// granted permission takes effect, so no quit here is such a request (said
// once in the log). Helpers are started with posix_spawn in a session of
// their own, so they outlive the application's process group.
class DesktopSystemQuit final : public SystemQuit {
public:
    QuitRequest currentQuitRequest() override;
    Expected<void> launchDetached(const std::filesystem::path& executable,
                                  const std::vector<std::string>& arguments) override;

private:
    bool said_ = false;
};

} // namespace platform
