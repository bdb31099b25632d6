#pragma once

#include "Core/Modules/TavrinModuleDescriptor.h"

// The clipboard as the shell sees it: its engine, its module object, its
// hub views and page, and its notch page, each view over the installed
// history service (the empty view when none is installed, as in a test
// without one).
namespace ClipboardModuleDescriptor {

TavrinModuleDescriptor make();

} // namespace ClipboardModuleDescriptor
