/*
 * Reads and writes the visibility of a page through the registry, by page key.
 */
#include "Features/Settings/ZodizModuleVisibility.h"

#include "Core/Modules/ModuleRegistry.h"

#include <algorithm>

namespace ZodizModuleVisibility {

// An inactive owner outweighs the hidden list; a page without an owner depends on that list alone.
bool isEnabled(ZodizPage page, const ModuleRegistry& registry) {
    const std::string_view key = pageKey(page);
    if (const auto owner = ModuleRegistry::owner(key); owner && !registry.isActive(*owner)) {
        return false;
    }
    const auto& hidden = registry.layout().hiddenZodizPages;
    return std::find(hidden.begin(), hidden.end(), key) == hidden.end();
}

void setEnabled(bool on, ZodizPage page, ModuleRegistry& registry) {
    const std::string_view key = pageKey(page);
    // The owner's state is not checked here, so isEnabled() can still give false after switching
    // on.
    if (const auto owner = ModuleRegistry::owner(key); owner && *owner != TavrinModuleID::zodiz) {
        registry.setVisibleInZodiz(*owner, on);
        return;
    }
    registry.setPageVisible(key, on);
}

} // namespace ZodizModuleVisibility
