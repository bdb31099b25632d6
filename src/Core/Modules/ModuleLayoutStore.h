#pragma once

#include "Core/Modules/TavrinModuleLayout.h"

#include <optional>

// Where the module registry reads its layout once and saves every change.
// Main thread only. Saving reports nothing: a store that cannot write keeps
// that to itself, and the registry keeps its layout in memory regardless.
class ModuleLayoutStore {
public:
    virtual ~ModuleLayoutStore() = default;

    // The stored layout, or none when nothing is stored.
    virtual std::optional<TavrinModuleLayout> loadLayout() = 0;
    virtual void saveLayout(const TavrinModuleLayout& layout) = 0;
};
