/*
 * Keeps three maps of view builders keyed by module and runs the matching one on request, and
 * decides from plain values when a tile is live.
 */
#include "Core/Modules/TavrinHubTiles.h"

void TavrinHubTiles::registerTile(TavrinModuleID id, TileBuilder builder) {
    builders_.insert_or_assign(id, std::move(builder));
}

void TavrinHubTiles::registerSidebarValue(TavrinModuleID id, ViewBuilder builder) {
    sidebarValues_.insert_or_assign(id, std::move(builder));
}

void TavrinHubTiles::registerStatus(TavrinModuleID id, ViewBuilder builder) {
    statuses_.insert_or_assign(id, std::move(builder));
}

bool TavrinHubTiles::hasTile(TavrinModuleID id) const {
    const auto it = builders_.find(id);
    // A registered but empty builder counts as no tile, in line with tile(), since calling an
    // empty std::function throws.
    return it != builders_.end() && it->second;
}

TavrinAnyView TavrinHubTiles::tile(TavrinModuleID id, const TavrinHubTileContext& context) const {
    const auto it = builders_.find(id);
    if (it == builders_.end() || !it->second) {
        return TavrinAnyView();
    }
    return it->second(context);
}

namespace {

// Shared by the sidebar value and the status line: nullopt lets the caller tell "nothing
// registered" from a view that was built, which tile() does not.
std::optional<TavrinAnyView> build(const std::map<TavrinModuleID, TavrinHubTiles::ViewBuilder>& builders,
                                   TavrinModuleID id) {
    const auto it = builders.find(id);
    if (it == builders.end() || !it->second) {
        return std::nullopt;
    }
    return it->second();
}

} // namespace

std::optional<TavrinAnyView> TavrinHubTiles::sidebarValue(TavrinModuleID id) const {
    return build(sidebarValues_, id);
}

std::optional<TavrinAnyView> TavrinHubTiles::status(TavrinModuleID id) const {
    return build(statuses_, id);
}

namespace TavrinHubLiveRule {

bool zodiz(bool isMusicPlaying, bool isFocusRunning) {
    return isMusicPlaying || isFocusRunning;
}
bool focus(bool isRunning) {
    return isRunning;
}

bool clipboard(std::optional<double> lastCopy, double now) {
    if (!lastCopy) {
        return false;
    }
    const double elapsed = now - *lastCopy;
    // The upper bound is exclusive: a copy at 100.0 still glows at 101.5 but not at 102.0, and one
    // made at exactly now glows.
    return elapsed >= 0 && elapsed < copyGlow;
}

bool monitor(bool hasAlert) {
    return hasAlert;
}
bool cleaner(bool isWorking) {
    return isWorking;
}

} // namespace TavrinHubLiveRule
