#pragma once

#include "Shared/Models/ZodizPage.h"

class ModuleRegistry;

// Whether a notch page shows, and the switch that shows or hides it, both on
// the registry's persisted layout. A page of a module that is off never
// shows; switching a module's page switches all of that module's pages
// together, except the notch's own, which go one by one. Main thread only.
namespace ZodizModuleVisibility {

bool isEnabled(ZodizPage page, const ModuleRegistry& registry);
void setEnabled(bool on, ZodizPage page, ModuleRegistry& registry);

} // namespace ZodizModuleVisibility
