/*
 * Checks when a notice reaches the desktop: the process has to run as an application, a
 * notification service has to be present and the stored authorization has to permit posting. The
 * fixture's fakes are shared through a context built for each call, so a test changes one
 * condition and leaves the others favourable. Results are read after the manual loop has run its
 * pending work.
 */
#include "Core/SystemServices/SystemNoticePoster.h"

#include "Core/Architecture/TavrinResources.h"
#include "Platform/Testing/FakePermissions.h"
#include "Platform/Testing/FakeUserNotifications.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

using platform::NotificationAuthorization;

namespace {

class SystemNoticePosterTest : public ::testing::Test {
protected:
    // Hands out the fixture's own fakes, so whatever a call does can be read back from the
    // members. The notification service goes in as a pointer, which lets a test null it.
    SystemNoticePoster::Context context(bool asApplication = true) {
        return {.runsAsApplication = asApplication,
                .permissions = permissions,
                .notifications = &notifications,
                .main = loop};
    }
    platform::testing::FakePermissions permissions{true};
    platform::testing::FakeUserNotifications notifications;
    platform::testing::ManualRunLoop loop;
};

TEST_F(SystemNoticePosterTest, PostsOnlyWhenAuthorizedOrProvisional) {
    struct Row {
        NotificationAuthorization status;
        bool posts;
    };
    const Row rows[] = {
        {NotificationAuthorization::authorized, true},     {NotificationAuthorization::provisional, true},
        {NotificationAuthorization::notDetermined, false}, {NotificationAuthorization::denied, false},
        {NotificationAuthorization::ephemeral, false},
    };
    for (const auto& row : rows) {
        permissions.setNotificationAuthorization(row.status);
        // Posts pile up across the rows, so the difference is compared: the count goes 0, 1, 2 and
        // then stays at 2.
        const auto before = notifications.posted().size();
        SystemNoticePoster::postIfAllowed("Limpieza terminada", context());
        loop.runPending();
        EXPECT_EQ(notifications.posted().size() - before, row.posts ? 1u : 0u)
            << static_cast<int>(row.status);
    }
    // Calling back() on an empty vector is undefined, hence the fatal assertion first.
    ASSERT_FALSE(notifications.posted().empty());
    EXPECT_EQ(notifications.posted().back(), "Limpieza terminada");
}

TEST_F(SystemNoticePosterTest, NeverAsksWithoutDesktopNoticesOrOutsideAnApplication) {
    // With authorization granted, a missing post can come only from the condition under test.
    permissions.setNotificationAuthorization(NotificationAuthorization::authorized);
    auto withoutNotices = context();
    withoutNotices.notifications = nullptr;
    SystemNoticePoster::postIfAllowed("x", withoutNotices);
    SystemNoticePoster::postIfAllowed("x", context(false));
    loop.runPending();
    EXPECT_EQ(permissions.authorizationQuestionCount(), 0);
    EXPECT_TRUE(notifications.posted().empty());
}

TEST_F(SystemNoticePosterTest, AnApplicationIsAProgramWithItsResourceBundle) {
    tavrin::testing::TempDir place;
    TavrinResources::MainBundle main{std::nullopt, place.path()};
    // The folder is still empty here; creating the bundle folder below is what turns the answer.
    EXPECT_FALSE(SystemNoticePoster::runsAsApplication(main)) << "a stray copy of the binary";
    const auto bundle = place.path() / TavrinResources::kBundleName;
    std::filesystem::create_directories(bundle / "es.lproj");
    EXPECT_TRUE(SystemNoticePoster::runsAsApplication(main));
}

} // namespace
