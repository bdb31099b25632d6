#pragma once

#include "Features/Monitor/Services/MonitorSensors.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class Workspace;
}

// What the desktop tells the monitor about applications. Main thread only
// (the workspace answers from what it already knows).

// The processes that own windows, each once, in window order, with the name
// and entry of the installed application that claims the window (through its
// identifier), else just the window class.
std::vector<ApplicationRoot> applicationRoots(const platform::Workspace& workspace);

// The desktop's own activity monitor: the first installed entry in the
// categories System and Monitor that opens a window of its own, else the
// first one for a terminal; none when there is none.
std::optional<std::string> activityMonitorURL(const platform::Workspace& workspace);
// Opens it (a terminal one in the desktop's terminal); false when there is
// none or it could not be opened.
bool openActivityMonitor(platform::Workspace& workspace);
