#pragma once

#include "Core/Modules/TavrinModuleID.h"

#include <array>
#include <set>
#include <vector>

// One place in the home grid: a module's tile, the card that leads to the
// module gallery, or a blank. `span` counts grid columns.
struct HubHomeSlot {
    enum class Kind { module, addModules, empty };

    Kind kind = Kind::empty;
    // Meaningful for `module` only.
    TavrinModuleID module = TavrinModuleID::zodiz;
    int span = 0;

    static HubHomeSlot moduleTile(TavrinModuleID id, int span) { return {Kind::module, id, span}; }
    static HubHomeSlot addModules(int span) { return {Kind::addModules, TavrinModuleID::zodiz, span}; }
    static HubHomeSlot blank(int span) { return {Kind::empty, TavrinModuleID::zodiz, span}; }

    friend bool operator==(const HubHomeSlot& a, const HubHomeSlot& b) {
        return a.kind == b.kind && a.span == b.span && (a.kind != Kind::module || a.module == b.module);
    }
};

using HubHomeRow = std::vector<HubHomeSlot>;

// The six-column grid of the hub's home page: which slot stands where and
// how big it is. Pure; every call starts afresh.
namespace HubHomeLayout {

using ModuleSet = std::set<TavrinModuleID>;

inline constexpr int kColumns = 6;
inline constexpr double kSpacing = 12;
inline constexpr double kTopRowHeight = 272;
inline constexpr double kRowHeight = 236;

// The two rows under the top one, in reading order.
inline constexpr std::array<std::array<TavrinModuleID, 2>, 2> bottomRows{{
    {TavrinModuleID::clipboard, TavrinModuleID::tray},
    {TavrinModuleID::focus, TavrinModuleID::cleaner},
}};

// The grid for these active modules. The add-modules card takes the first
// free place in reading order and stands at most once; a bottom row with
// neither module on is kept only while it has to hold the card.
std::vector<HubHomeRow> rows(const ModuleSet& active);

// A row holding the notch's or the monitor's tile.
bool isTopRow(const HubHomeRow& row);
double rowHeight(const HubHomeRow& row);

// Geometry for a grid `width` points wide.
double columnWidth(double width);
// Never negative.
double slotWidth(double width, int span);
// The rows' heights with the gaps between them; 0 without rows.
double totalHeight(const std::vector<HubHomeRow>& rows);

} // namespace HubHomeLayout
