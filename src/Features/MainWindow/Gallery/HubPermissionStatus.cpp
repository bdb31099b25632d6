/*
 * Maps a permission kind and the flags to a granted state and its text; the caller finds out the
 * flags.
 */
#include "Features/MainWindow/Gallery/HubPermissionStatus.h"

#include "Core/Localization/Loc.h"

namespace {

// All granted kinds share one text, while a missing one has words for its kind.
HubPermissionStatus byFlag(bool granted, const char* missingKey) {
    return {granted, loc(granted ? "modules.permission.granted" : missingKey)};
}

} // namespace

HubPermissionStatus HubPermissionStatus::make(TavrinPermissionKind kind, bool notifications,
                                              bool accessibility, bool fullDiskAccess) {
    switch (kind) {
    case TavrinPermissionKind::automation:
        // The state stays absent rather than false, because offersGrant compares with false and
        // would otherwise offer a grant.
        return {std::nullopt, loc("modules.permission.automation")};
    case TavrinPermissionKind::accessibility:
        return byFlag(accessibility, "modules.permission.accessibility");
    case TavrinPermissionKind::notifications:
        return byFlag(notifications, "modules.permission.notifications");
    case TavrinPermissionKind::fullDiskAccess:
        return byFlag(fullDiskAccess, "modules.permission.fullDiskAccess");
    }
    return {std::nullopt, {}};
}
