#pragma once

#include "Core/Modules/TavrinModuleDescriptor.h"

// The file tray as the shell sees it: its engine, its module object, its hub
// views and page, and its notch page, each view over the installed shelf
// (the empty view when none is installed, as in a test without one).
namespace TrayModuleDescriptor {

TavrinModuleDescriptor make();

} // namespace TrayModuleDescriptor
