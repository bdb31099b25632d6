/*
 * Answers the hub's questions about connections and carries out its switches. It keeps no state:
 * each function reads the registry passed in or the fixed connection tables, and lists follow the
 * order of allCases.
 */
#include "Features/MainWindow/Connections/HubConnectionList.h"

#include "Core/Modules/ModuleRegistry.h"
#include "Features/MainWindow/HubIntroPresenter.h"

#include <algorithm>

namespace HubConnectionList {

std::vector<TavrinConnectionID> available(const ModuleRegistry& registry) {
    std::vector<TavrinConnectionID> out;
    for (const auto connection : TavrinConnectionIDs::allCases) {
        if (registry.isConnectionAvailable(connection)) {
            out.push_back(connection);
        }
    }
    return out;
}

// Without a filter this gives every connection; with one, those that start or end at that module.
// Availability plays no part.
std::vector<TavrinConnectionID> shown(std::optional<TavrinModuleID> filter) {
    std::vector<TavrinConnectionID> out;
    for (const auto connection : TavrinConnectionIDs::allCases) {
        if (!filter || TavrinConnectionIDs::from(connection) == *filter ||
            TavrinConnectionIDs::to(connection) == *filter) {
            out.push_back(connection);
        }
    }
    return out;
}

// The source is checked before the target, and activationTarget relies on that order to offer the
// source first.
std::vector<TavrinModuleID> missing(TavrinConnectionID connection, const ModuleRegistry& registry) {
    std::vector<TavrinModuleID> out;
    for (const auto end : {TavrinConnectionIDs::from(connection), TavrinConnectionIDs::to(connection)}) {
        if (!registry.isActive(end)) {
            out.push_back(end);
        }
    }
    return out;
}

bool isLive(TavrinConnectionID connection, const ModuleRegistry& registry) {
    return registry.isConnectionAvailable(connection) && registry.layout().isConnectionOn(connection);
}

int enabledCount(const ModuleRegistry& registry) {
    const auto list = available(registry);
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](TavrinConnectionID connection) {
        return registry.isConnectionEnabled(connection);
    }));
}

bool setSwitch(ModuleRegistry& registry, TavrinConnectionID connection, bool on) {
    // Returns whether anything changed. The switch is compared by itself, so a connection can be
    // switched while it is not available.
    if (registry.layout().isConnectionOn(connection) == on) {
        return false;
    }
    registry.setConnection(connection, on);
    return true;
}

// Picks the first inactive end that has a manifest. If both ends are inactive but the source has
// none, the target is returned; null means there is nothing to switch on.
std::optional<TavrinModuleID> activationTarget(TavrinConnectionID connection,
                                               const ModuleRegistry& registry) {
    const auto manifests = registry.manifests();
    for (const auto id : missing(connection, registry)) {
        const bool built =
            std::any_of(manifests.begin(), manifests.end(),
                        [id](const TavrinModuleManifest& manifest) { return manifest.id == id; });
        if (built) {
            return id;
        }
    }
    return std::nullopt;
}

std::optional<TavrinModuleID> activateFirstMissing(TavrinConnectionID connection, ModuleRegistry& registry,
                                                   HubIntroPresenter& intro) {
    const auto target = activationTarget(connection, registry);
    // With no target, neither the registry nor the introduction is touched.
    if (!target) {
        return std::nullopt;
    }
    const TavrinModuleID module = *target;
    switchOnAndIntroduce(module, registry, intro.module());
    return module;
}

} // namespace HubConnectionList
