/*
 * Checks with fake permissions that the reported access follows the permission, and that opening
 * the settings page stores a time in the user defaults when the page could open.
 */
#include "Features/Cleaner/Services/FullDiskAccess.h"

#include "Core/SystemServices/FullDiskAccessRelaunch.h"
#include "Platform/Testing/FakePermissions.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(FullDiskAccess, AnswersWhatThePermissionGatesSayAndNotesOnlyAPageThatOpened) {
    tavrin::testing::TestEnvironment env;
    auto defaults = env.environment().userDefaults();
    platform::testing::FakeClock clock;
    platform::testing::FakePermissions permissions;
    constexpr const char* kKey = FullDiskAccessRelaunch::kSettingsOpenedAtKey;

    // Both answers are tried, so a fixed one cannot pass.
    for (const bool granted : {true, false}) {
        permissions.setFullDiskAccess(granted);
        EXPECT_EQ(FullDiskAccess::isGranted(permissions), granted);
    }

    permissions.setHasSettingsPages(false);
    FullDiskAccess::openSettings(permissions, *defaults, clock);
    // The request is recorded even with no page to show; the stored time is what tells the two
    // cases apart.
    EXPECT_EQ(permissions.openedPages(), std::vector{platform::SettingsPage::fullDiskAccess});
    EXPECT_FALSE(defaults->contains(kKey)) << "no page: a later quit must not start the program again";

    permissions.setHasSettingsPages(true);
    FullDiskAccess::openSettings(permissions, *defaults, clock);
    // Exact equality holds because the fake clock stands still between the call and the check.
    EXPECT_EQ(defaults->dateForKey(kKey), clock.now());
}

} // namespace
