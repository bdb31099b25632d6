#pragma once

#include "Core/Modules/TavrinModuleID.h"

#include <string>
#include <vector>

class ModuleRegistry;

// The places that show a module, in words, for its page's header and its
// detail in the gallery. Main thread only (reads the registry's layout).
namespace HubSurfaces {

// The hub first, always; then the notch (or that its pages are hidden there)
// while the notch module is on; then the menu bar where the module has a
// tile there. Already localized.
std::vector<std::string> labels(TavrinModuleID module, const ModuleRegistry& registry);

} // namespace HubSurfaces
