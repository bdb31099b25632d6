#pragma once

#include "Core/Modules/TavrinModuleDescriptor.h"

// The cleaner as the shell sees it: its engine, its module object, its hub
// views and its notch page, each over the installed cleaner service and scan
// summary (the empty view when they are not installed, as in a test without
// them). Its hub page holds the clean tab and the options tab; the disk map
// and the uninstaller are still to come.
namespace CleanerModuleDescriptor {

TavrinModuleDescriptor make();

} // namespace CleanerModuleDescriptor
