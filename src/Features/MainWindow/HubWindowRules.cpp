/*
 * Derives the window's choices from one list of active modules. activeModules reads that list from
 * the registry and the other functions take it as an argument, so they need no registry.
 * arrowTarget walks the very list sidebarOrder builds, which keeps the arrow keys in step with the
 * sidebar.
 */
#include "Features/MainWindow/HubWindowRules.h"

#include "Core/Modules/ModuleRegistry.h"

#include <algorithm>

namespace HubWindowRules {

namespace {

bool contains(const std::vector<TavrinModuleID>& active, TavrinModuleID id) {
    return std::find(active.begin(), active.end(), id) != active.end();
}

} // namespace

std::vector<TavrinModuleID> activeModules(const ModuleRegistry& registry) {
    std::vector<TavrinModuleID> active;
    for (const auto& manifest : registry.activeManifests()) {
        active.push_back(manifest.id);
    }
    return active;
}

std::vector<Section> activeModuleSections(const std::vector<TavrinModuleID>& active) {
    std::vector<Section> sections;
    sections.reserve(active.size());
    for (auto id : active) {
        sections.push_back(TavrinWindowState::section(id));
    }
    return sections;
}

Section displayedSection(Section stored, const std::vector<TavrinModuleID>& active) {
    const auto module = TavrinWindowState::module(stored);
    // A section without a module passes unchanged. The emptiness test has to stay first, because
    // *module may be read only when it holds a value.
    return !module || contains(active, *module) ? stored : Section::home;
}

std::vector<Section> sidebarOrder(const std::vector<TavrinModuleID>& active) {
    std::vector<Section> order{Section::home};
    for (auto section : activeModuleSections(active)) {
        order.push_back(section);
    }
    for (auto section :
         {Section::connections, Section::gallery, Section::general, Section::appearance, Section::about}) {
        order.push_back(section);
    }
    return order;
}

std::optional<Section> arrowTarget(Section displayed, Move move, const std::vector<TavrinModuleID>& active) {
    const auto order = sidebarOrder(active);
    const auto at = std::find(order.begin(), order.end(), displayed);
    // Without this return the steps below would move from the end iterator.
    if (at == order.end()) {
        return std::nullopt;
    }
    if (move == Move::up) {
        // The end of the list is tested before the iterator moves. With no active modules the
        // order starts home, connections, gallery: up from connections gives home, and up from
        // home gives none.
        return at == order.begin() ? std::nullopt : std::optional(*(at - 1));
    }
    return at + 1 == order.end() ? std::nullopt : std::optional(*(at + 1));
}

bool acceptsDrop(const std::vector<TavrinModuleID>& active) {
    return contains(active, TavrinModuleID::tray);
}

bool showsTrayDropZone(bool isFileOver, const std::vector<TavrinModuleID>& active, Section displayed,
                       bool introShown) {
    // Shares acceptsDrop with the drop itself, so the cue can't appear while the tray module is
    // off.
    return isFileOver && acceptsDrop(active) && displayed != Section::tray && !introShown;
}

} // namespace HubWindowRules
