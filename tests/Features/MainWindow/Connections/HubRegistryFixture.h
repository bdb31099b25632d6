#pragma once

#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ManifestModule.h"
#include "Core/Modules/ModuleRegistry.h"

#include <initializer_list>
#include <memory>
#include <set>

namespace tavrin::testing {

// A registry whose module objects are the given ones (the cleaner is
// absent by default, as in the application today) and whose layout has
// exactly the given modules switched on, every intro unseen.
struct HubRegistry {
    using M = TavrinModuleID;

    explicit HubRegistry(std::initializer_list<M> active,
                         std::set<M> registered = {M::zodiz, M::tray, M::clipboard, M::monitor, M::focus})
        : store(std::make_shared<InMemoryModuleLayoutStore>(layout(active))),
          registry(store, [] { return TavrinModuleLayout({}, {}, {}); }) {
        for (const auto id : registered) {
            registry.registerModule(std::make_shared<ManifestModule>(TavrinModuleManifest::manifest(id)));
        }
    }

    static std::set<M> all() { return {M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus}; }

    static TavrinModuleLayout layout(std::initializer_list<M> active) {
        TavrinModuleLayout out({}, {}, {});
        for (const auto id : TavrinModuleIDs::allCases) {
            out.setRecord(ModuleStateRecord(false, false), id);
        }
        for (const auto id : active) {
            out.setRecord(ModuleStateRecord(true, false), id);
        }
        return out;
    }

    std::shared_ptr<InMemoryModuleLayoutStore> store;
    ModuleRegistry registry;
};

} // namespace tavrin::testing
