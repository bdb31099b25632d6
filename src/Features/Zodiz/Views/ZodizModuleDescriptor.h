#pragma once

#include "Core/Modules/TavrinModuleDescriptor.h"

// The notch module as the shell sees it: its engine, its module object, its
// hub tile, status line and page, and the notch's music page, each over the
// installed now-playing service (the empty view when none is installed, as
// in a test without one).
namespace ZodizModuleDescriptor {

TavrinModuleDescriptor make();

} // namespace ZodizModuleDescriptor
