#pragma once

#include "Platform/ToolLauncher.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A simulator device that the developer tools report as unavailable; its
// folder, named by `udid`, lies under the simulator devices folder.
struct UnavailableSimulator {
    std::string udid;
    std::string name;
    std::string runtime; // readable, e.g. "iOS 17 2"

    bool operator==(const UnavailableSimulator&) const = default;

    // Asks the developer tools; empty on any failure, and when the tools are
    // not installed, as on most desktops. Runs up to two tools of 15 seconds
    // each (plus their grace periods): the cleaner's background work only,
    // never the main thread.
    static std::vector<UnavailableSimulator> listWithSimctl(platform::ToolLauncher& launcher,
                                                            const std::filesystem::path& home);

    // The unavailable devices of the simulator tool's JSON, sorted by name.
    static std::vector<UnavailableSimulator> parse(std::string_view json);
};
