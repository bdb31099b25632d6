/*
 * Removes one application and then its leftovers, gathering moves, bytes and failures in a single
 * Outcome instead of stopping at the first problem. A Flatpak goes through the package tool, any
 * other application goes to the Trash item by item, and without an application only the leftovers
 * are handled. The policy is asked before each of these steps, and a refusal becomes a failure
 * message.
 */
#include "Features/Cleaner/Uninstaller/Engine/AppUninstallExecutor.h"

#include "Core/Localization/Loc.h"
#include "Platform/ApplicationPackages.h"

using platform::ApplicationPackage;
using platform::PackageRemoval;

AppUninstallExecutor::Outcome
AppUninstallExecutor::uninstall(const std::optional<InstalledApp>& app, std::string_view bundleIdentifier,
                                const std::vector<AppLeftover>& leftovers,
                                const std::vector<std::string>& appNames) const {
    Outcome outcome;
    if (app && app->isFlatpak()) {
        // The desktop's tool removes a Flatpak; nothing of it goes to the
        // Trash, so nothing of it comes back.
        if (!policy.allowsFlatpak(*app, bundleIdentifier)) {
            outcome.failures.push_back(loc("cleaner.error.protectedPath"));
        } else if (packages.removeFlatpak(bundleIdentifier,
                                          app->kind == ApplicationPackage::Kind::flatpakSystem,
                                          kFlatpakTimeoutSeconds) == PackageRemoval::removed) {
            outcome.appRemoved = true;
            outcome.movedBytes += app->appBytes;
        } else {
            outcome.failures.push_back(loc("uninstaller.error.app", app->name));
        }
    } else if (app) {
        const auto items = policy.itemsToTrash(*app, bundleIdentifier);
        if (!items) {
            outcome.failures.push_back(loc("cleaner.error.protectedPath"));
        } else {
            bool allMoved = true;
            for (const auto& item : *items) {
                auto moved = trash.moveItem(item);
                if (!moved) {
                    outcome.failures.push_back(loc("uninstaller.error.app", app->name));
                    allMoved = false;
                    // The remaining items stay where they are, but those already moved are still
                    // listed in `trashed`, although appRemoved stays false.
                    break;
                }
                // A move can succeed without giving a place in the Trash; there is then no pair to
                // record, yet it still counts as moved.
                if (moved.value()) {
                    outcome.trashed.push_back({item, *moved.value()});
                }
            }
            if (allMoved) {
                outcome.appRemoved = true;
                outcome.movedBytes += app->appBytes;
            }
        }
    }

    const std::vector<std::string> noNames;
    for (const auto& leftover : leftovers) {
        // The policy gets the names only for a leftover that was found by name; one found by
        // identifier has to be justified by the identifier alone.
        const auto& names = leftover.matchedByName ? appNames : noNames;
        if (!policy.allowsLeftover(leftover.url, bundleIdentifier, names)) {
            outcome.failures.push_back(loc("cleaner.error.protectedPath"));
            continue;
        }
        auto moved = trash.moveItem(leftover.url);
        if (!moved) {
            outcome.failures.push_back(moved.error());
            continue;
        }
        if (moved.value()) {
            outcome.trashed.push_back({leftover.url, *moved.value()});
        }
        outcome.movedBytes += leftover.bytes;
    }
    return outcome;
}
