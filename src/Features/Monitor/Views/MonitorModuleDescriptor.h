#pragma once

#include "Core/Modules/TavrinModuleDescriptor.h"

// The system monitor as the shell sees it: its engine, its module object,
// its hub views and page, its line in the status item's menu and its notch
// page, each over the installed monitor service (the empty view or no line
// when none is installed, as in a test without one).
namespace MonitorModuleDescriptor {

TavrinModuleDescriptor make();

} // namespace MonitorModuleDescriptor
