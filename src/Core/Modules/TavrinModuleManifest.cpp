/*
 * Supplies the built-in module descriptions and the display names of modules and categories. The
 * table holds localization keys, not translated text, so it can be built once while the name and
 * description methods resolve the keys through loc. Looking up one manifest scans that table by
 * id. The category is not part of the table but is derived from the id, so a new module needs both
 * a row and a case in category().
 */
#include "Core/Modules/TavrinModuleManifest.h"

#include "Core/Localization/Loc.h"

std::string_view rawValue(TavrinModuleCategory category) {
    return TavrinModuleCategories::kRawValues.rawValue(category);
}

namespace TavrinModuleCategories {

std::optional<TavrinModuleCategory> fromRaw(std::string_view raw) {
    return kRawValues.fromRaw(raw);
}

// The switch has no default label, which lets compilers warn when an enumerator has no case. The
// return after it is reached only by a value outside the three enumerators.
std::string_view nameKey(TavrinModuleCategory category) {
    switch (category) {
    case TavrinModuleCategory::desktop:
        return locKey("module.category.desktop");
    case TavrinModuleCategory::productivity:
        return locKey("module.category.productivity");
    case TavrinModuleCategory::system:
        return locKey("module.category.system");
    }
    return locKey("module.category.desktop");
}

std::string localizedName(TavrinModuleCategory category) {
    return loc(nameKey(category));
}

} // namespace TavrinModuleCategories

std::string_view rawValue(TavrinPermissionKind kind) {
    return TavrinPermissionKinds::kRawValues.rawValue(kind);
}

namespace TavrinPermissionKinds {

std::optional<TavrinPermissionKind> fromRaw(std::string_view raw) {
    return kRawValues.fromRaw(raw);
}

} // namespace TavrinPermissionKinds

// Rows are filled by position in the order of the struct's fields; the name key, description key
// and symbol are all strings, so swapping them would still compile. Surfaces combine by OR: the
// monitor's are 1 | 2 | 4 | 16 = 23, and those of focus, with quickAction's 8 added, are 31. The
// returned reference stays valid until static objects are destroyed at exit.
const std::vector<TavrinModuleManifest>& TavrinModuleManifest::all() {
    using S = TavrinSurfaces;
    using P = TavrinPermissionKind;
    // A function-local constant: initialised once, safely, by whichever thread comes first.
    static const std::vector<TavrinModuleManifest> table{
        {TavrinModuleID::zodiz,
         std::string(locKey("module.zodiz")),
         std::string(locKey("module.zodiz.desc")),
         "rectangle.topthird.inset.filled",
         {P::automation},
         S{S::hubPage, S::zodizPage},
         {"music"},
         true},
        {TavrinModuleID::tray,
         std::string(locKey("module.tray")),
         std::string(locKey("module.tray.desc")),
         "tray.full",
         {},
         S{S::hubPage, S::zodizPage},
         {"fileShelf"},
         true},
        {TavrinModuleID::clipboard,
         std::string(locKey("module.clipboard")),
         std::string(locKey("module.clipboard.desc")),
         "doc.on.clipboard",
         {},
         S{S::hubPage, S::zodizPage},
         {"text"},
         true},
        {TavrinModuleID::monitor,
         std::string(locKey("module.monitor")),
         std::string(locKey("module.monitor.desc")),
         "gauge.with.dots.needle.bottom.50percent",
         {},
         S{S::hubPage, S::zodizPage, S::menuBarTile, S::closedIndicator},
         {"systemMonitor"},
         true},
        {TavrinModuleID::cleaner,
         std::string(locKey("module.cleaner")),
         std::string(locKey("module.cleaner.desc")),
         "sparkles",
         {P::fullDiskAccess},
         S{S::hubPage, S::zodizPage},
         {"cleaner"},
         false},
        {TavrinModuleID::focus,
         std::string(locKey("module.focus")),
         std::string(locKey("module.focus.desc")),
         "target",
         {P::notifications},
         S{S::hubPage, S::zodizPage, S::menuBarTile, S::quickAction, S::closedIndicator},
         {"pomodoro"},
         false},
    };
    return table;
}

TavrinModuleManifest TavrinModuleManifest::manifest(TavrinModuleID id) {
    const auto& table = all();
    // Matches on the id, not on the position, so the lookup does not depend on the row order.
    for (const auto& entry : table) {
        if (entry.id == id) {
            return entry;
        }
    }
    // An id without a row gets the first one, the zodiz manifest, rather than an error; each of
    // the six enumerators has a row.
    return table.front();
}

std::string TavrinModuleManifest::localizedName() const {
    // Here nameKey is the manifest's own string field, not the function in TavrinModuleCategories.
    return loc(nameKey);
}

std::string TavrinModuleManifest::localizedDescription() const {
    return loc(descriptionKey);
}

TavrinModuleCategory TavrinModuleManifest::category() const {
    switch (id) {
    case TavrinModuleID::zodiz:
    case TavrinModuleID::tray:
    case TavrinModuleID::clipboard:
        return TavrinModuleCategory::desktop;
    case TavrinModuleID::monitor:
    case TavrinModuleID::cleaner:
        return TavrinModuleCategory::system;
    case TavrinModuleID::focus:
        return TavrinModuleCategory::productivity;
    }
    return TavrinModuleCategory::desktop;
}
