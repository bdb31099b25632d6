#pragma once

#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ManifestModule.h"
#include "Core/Modules/ModuleLayoutMigration.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinModuleLayout.h"

#include <memory>
#include <set>

namespace tavrin::testing {

// A registry as the gallery meets it in the application today: every module
// but the cleaner registered, the given ones switched on, each intro seen
// unless listed as unseen. Nothing is saved anywhere.
struct GalleryRegistry {
    using Set = std::set<TavrinModuleID>;

    static Set registeredToday() {
        return {TavrinModuleID::zodiz, TavrinModuleID::tray, TavrinModuleID::clipboard,
                TavrinModuleID::monitor, TavrinModuleID::focus};
    }

    explicit GalleryRegistry(const Set& active, const Set& unseenIntros = {},
                             const Set& registered = registeredToday())
        : store(std::make_shared<InMemoryModuleLayoutStore>(layout(active, unseenIntros))),
          registry(store, [] { return ModuleLayoutMigration::newUserLayout(); }) {
        for (const auto id : registered) {
            registry.registerModule(std::make_shared<ManifestModule>(TavrinModuleManifest::manifest(id)));
        }
    }

    static TavrinModuleLayout layout(const Set& active, const Set& unseenIntros) {
        TavrinModuleLayout::ModuleMap modules;
        for (const auto id : TavrinModuleIDs::allCases) {
            modules.emplace(std::string(rawValue(id)),
                            ModuleStateRecord(active.contains(id), !unseenIntros.contains(id)));
        }
        return TavrinModuleLayout(std::move(modules), {}, {});
    }

    std::shared_ptr<InMemoryModuleLayoutStore> store;
    ModuleRegistry registry;
};

} // namespace tavrin::testing
