#pragma once

#include "Platform/ToolLauncher.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Runs a command-line tool with a hard time limit. It blocks for as long as
// the tool runs and up to four seconds past the limit, so it is called from
// the cleaner's background work (a scan, a clean), never from the main
// thread.
namespace TimedProcess {

// Grace given to a tool's output after it ended, and to a tool asked to end
// before it is killed, and again after the kill.
inline constexpr double kGracePeriodSeconds = 2.0;

struct Result {
    std::int32_t status = 0;
    // Empty when not captured, or when its end did not come within the grace period.
    std::vector<std::uint8_t> output;
};

// The tool's result when it ended within `timeoutSeconds`; none when it could
// not be started or overran (it is then terminated and, if need be, killed).
std::optional<Result> run(platform::ToolLauncher& launcher, const std::string& executable,
                          const std::vector<std::string>& arguments, double timeoutSeconds,
                          bool captureOutput);

} // namespace TimedProcess
