#pragma once

#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ModuleLayoutMigration.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/ModuleTestSupport.h"

#include <initializer_list>
#include <memory>

namespace tavrin::testing {

// A registry as the application has it: every module registered but the
// cleaner, which is not built yet (unless asked for, to see its page as it
// will be); `active` switched on, the rest off.
struct HubTestRegistry {
    explicit HubTestRegistry(std::initializer_list<TavrinModuleID> active, bool registersCleaner = false)
        : store(std::make_shared<InMemoryModuleLayoutStore>(layoutWithActive(active))),
          registry(store, [] { return ModuleLayoutMigration::newUserLayout(); }) {
        for (const auto id : TavrinModuleIDs::allCases) {
            if (id != TavrinModuleID::cleaner || registersCleaner) {
                registry.registerModule(std::make_shared<RecordingModule>(id, journal));
            }
        }
    }

    Journal journal;
    std::shared_ptr<InMemoryModuleLayoutStore> store;
    ModuleRegistry registry;
};

} // namespace tavrin::testing
