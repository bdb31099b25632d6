#pragma once

#include "Core/Modules/TavrinModuleID.h"
#include "Features/MainWindow/TavrinWindowState.h"

#include <vector>

class ModuleRegistry;

// The hub window's own choices, apart from its widgets: which section it
// shows, the sidebar's order and where the arrow keys lead, and when the
// tray's drop zone covers it. Pure; main thread only where a registry is read.
namespace HubWindowRules {

using Section = TavrinWindowState::Section;

enum class Move { up, down };

// The active modules, in module order.
std::vector<TavrinModuleID> activeModules(const ModuleRegistry& registry);
// The sections of those modules, in the same order.
std::vector<Section> activeModuleSections(const std::vector<TavrinModuleID>& active);
// The stored section, or home while it belongs to a module that is off. The
// stored section itself is left alone, so the page comes back with its module.
Section displayedSection(Section stored, const std::vector<TavrinModuleID>& active);
// Home, the active modules' sections, connections, gallery, then the three
// settings sections: the sidebar from top to bottom.
std::vector<Section> sidebarOrder(const std::vector<TavrinModuleID>& active);
// Where an arrow key leads from the displayed section; none at either end
// (no wrap) or when the section is not in the order.
std::optional<Section> arrowTarget(Section displayed, Move move, const std::vector<TavrinModuleID>& active);
// Whether a drop of files on the window goes to the tray.
bool acceptsDrop(const std::vector<TavrinModuleID>& active);
// The drop zone is only a cue: over the tray's own page or under an
// introduction it stays hidden, though the drop is still taken.
bool showsTrayDropZone(bool isFileOver, const std::vector<TavrinModuleID>& active, Section displayed,
                       bool introShown);

} // namespace HubWindowRules
