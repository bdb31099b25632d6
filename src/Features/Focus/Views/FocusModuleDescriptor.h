#pragma once

#include "Core/Modules/TavrinModuleDescriptor.h"

// Focus as the shell sees it: its engine, its module object, its hub views
// and page, its line in the status item's menu and its notch page, each over
// the installed timer and task list (the empty view or no line when they are
// not installed, as in a test without them).
namespace FocusModuleDescriptor {

TavrinModuleDescriptor make();

} // namespace FocusModuleDescriptor
