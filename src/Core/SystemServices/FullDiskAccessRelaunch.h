#pragma once

#include <filesystem>
#include <string>

namespace platform {
class Clock;
class SystemQuit;
class UserDefaults;
} // namespace platform

// Reopens the application after the desktop asked it to quit so that a newly
// granted Full Disk Access takes effect. The cleaner notes when it sends the
// user to the settings page; the quit that follows within ten minutes starts
// a small shell that waits for this process to end and starts the program
// again. The quit itself is never delayed or refused.
namespace FullDiskAccessRelaunch {

inline constexpr const char* kSettingsOpenedAtKey = "fullDiskAccessSettingsOpenedAt";
inline constexpr double kRelaunchWindow = 600;
inline constexpr const char* kShell = "/bin/sh";
inline constexpr const char* kReopenerName = "tavrin-reopen";

struct Context {
    platform::UserDefaults& defaults;
    const platform::Clock& clock;
    platform::SystemQuit& quit;
    int processID;
    // What the reopener starts again: the program's own executable.
    std::filesystem::path relaunchPath;
};

// Stores `now` (seconds since 2001) as the moment the page was opened,
// replacing any earlier one. Main thread.
void noteSettingsOpened(platform::UserDefaults& defaults, double now);

// Starts the reopener when the quit in progress is the desktop's own quit
// request, without a log-out reason, not sent by ourselves, 0 to 600 s after
// the page was opened; the stored moment is used up then. Main thread.
void scheduleIfNeeded(const Context& context);

// Waits while the old process lives (every 0.2 s, at most 100 times), then
// half a second more, then starts the program given as its second argument.
std::string reopenScript();

} // namespace FullDiskAccessRelaunch
