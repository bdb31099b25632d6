#pragma once

#include "Core/Modules/TavrinModuleID.h"
#include "Platform/Published.h"
#include "Shared/Models/ZodizPage.h"

#include <optional>
#include <string>
#include <vector>

class ModuleRegistry;
struct TavrinSettings;

// The rules of the hub's list of notch pages that the page editor lacks:
// which pages sit apart because their module is off, the order to store
// after a row was dragged, and switching such a module on from its row.
// Main thread only: they read the registry's current layout.
namespace ZodizPagesList {

// Pages whose owning module is not active (an unregistered module counts as
// off), in declared order; a page without an owner is never listed.
std::vector<ZodizPage> offPages(const ModuleRegistry& registry);

// All six page keys in the stored order after the editable pages at
// `sources` (offsets into the editable list as shown) were moved before the
// editable page at `destination`; a destination equal to the count moves
// them to the end. Moved pages keep their relative order; pages of inactive
// modules keep their places. Offsets outside the list are ignored and the
// destination is held within the list.
std::vector<std::string> order(const std::vector<int>& sources, int destination,
                               const TavrinSettings& settings, const ModuleRegistry& registry);

} // namespace ZodizPagesList
