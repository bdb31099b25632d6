/*
 * Passes both requests straight to the permissions object it is given; when the page opens, the
 * relaunch note gets the defaults and the clock's current time.
 */
#include "Features/Cleaner/Services/FullDiskAccess.h"

#include "Core/SystemServices/FullDiskAccessRelaunch.h"
#include "Platform/Clock.h"
#include "Platform/Permissions.h"

bool FullDiskAccess::isGranted(platform::Permissions& permissions) {
    return permissions.hasFullDiskAccess();
}

void FullDiskAccess::openSettings(platform::Permissions& permissions, platform::UserDefaults& defaults,
                                  const platform::Clock& clock) {
    if (permissions.openSettingsPage(platform::SettingsPage::fullDiskAccess)) {
        FullDiskAccessRelaunch::noteSettingsOpened(defaults, clock.now());
    }
}
