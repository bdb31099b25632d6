/*
 * A PermissionManager is placed between fakes of the system's permissions, a background queue, the
 * main loop and the application's activity, and the tests decide when each answer arrives.
 * Accessibility is read on the spot. Notification answers wait for deliverAuthorization() or
 * deliverGrant() and then for a turn of the loop, while automation checks wait in the background
 * queue first. settle() runs the queue and then the loop, after which the published values can be
 * compared.
 */
#include "Core/SystemServices/PermissionManager.h"

#include "Platform/ApplicationActivity.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakePermissions.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>
#include <memory>

using platform::AutomationAnswer;
using platform::NotificationAuthorization;
using platform::SettingsPage;

namespace {

constexpr const char* kGrantedLog = "Permiso de Accesibilidad: concedido";

class PermissionManagerTest : public ::testing::Test {
protected:
    std::unique_ptr<PermissionManager> make(bool runsAsApplication = true) {
        return std::make_unique<PermissionManager>(
            PermissionManager::Dependencies{.permissions = permissions,
                                            .runLoop = loop,
                                            .background = background,
                                            .activity = activity,
                                            .runsAsApplication = runsAsApplication});
    }
    // Lets queued background work finish and its results reach the main loop.
    void settle() {
        // The background goes first because its results are posted to the loop; the other way
        // round they would still be waiting on return. Background work queued by the loop's own
        // jobs waits for the next settle().
        background.runAll();
        loop.runPending();
    }

    platform::testing::FakePermissions permissions;
    platform::testing::ManualRunLoop loop;
    platform::testing::FakeBackground background;
    platform::ApplicationActivity activity;
    platform::testing::LogCapture logs;
};

TEST_F(PermissionManagerTest, StartsFalseAndPublishesAnswersOnlyWhenTheyArrive) {
    // The answers are in place before make() because creating the manager already starts the
    // checks.
    permissions.setAccessibilityTrusted(false);
    permissions.setNotificationAuthorization(NotificationAuthorization::authorized);
    permissions.setAutomationAnswer("com.apple.Music", AutomationAnswer::granted);
    auto manager = make();

    EXPECT_FALSE(manager->isAccessibilityGranted().get());
    EXPECT_FALSE(manager->isNotificationsGranted().get());
    EXPECT_EQ(manager->automationStatus().get(), AutomationStatus::askedOnFirstUse);

    permissions.deliverAuthorization();
    EXPECT_FALSE(manager->isNotificationsGranted().get()) << "published only on the main loop";
    settle();
    EXPECT_TRUE(manager->isNotificationsGranted().get());
    EXPECT_EQ(manager->automationStatus().get(), AutomationStatus::granted);
    // Both targets are asked, silently, in order.
    const auto calls = permissions.automationCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].target, "com.spotify.client");
    EXPECT_EQ(calls[1].target, "com.apple.Music");
    EXPECT_FALSE(calls[0].askUser);
}

TEST_F(PermissionManagerTest, AccessibilityGrantIsPublishedAndLoggedOnceOnActivation) {
    auto manager = make();
    int changes = 0;
    auto sub = manager->isAccessibilityGranted().subscribeChanges([&](bool) { ++changes; });

    permissions.setAccessibilityTrusted(true);
    // Becoming active and a window becoming key both lead to a fresh read, made without turning
    // the loop. Reads that find the same value publish and log nothing, so three signals give one
    // change.
    activity.didBecomeActive().send({});
    EXPECT_TRUE(manager->isAccessibilityGranted().get());
    activity.didBecomeActive().send({});
    activity.windowDidBecomeKey().send({});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(logs.count(kGrantedLog, "Permissions"), 1u);

    permissions.setAccessibilityTrusted(false);
    activity.windowDidBecomeKey().send({});
    EXPECT_FALSE(manager->isAccessibilityGranted().get());
    // A count of one also shows that the false value the manager starts with is not logged.
    EXPECT_EQ(logs.count("Permiso de Accesibilidad: pendiente", "Permissions"), 1u);
}

TEST_F(PermissionManagerTest, CombinesTheTargetsAnswers) {
    using S = AutomationStatus;
    struct Row {
        const char* name;
        std::optional<S> spotify;
        std::optional<S> music;
        S expected;
    };
    // An empty entry is a target that gave no answer. Denial beats a grant, an undecided target
    // beats both a grant and an absence, and a grant beats an absence; only when neither target
    // answers is askedOnFirstUse left.
    const Row rows[] = {
        {"denial wins over a grant", S::denied, S::granted, S::denied},
        {"undecided wins over absence", std::nullopt, S::notDetermined, S::notDetermined},
        {"undecided wins over a grant", S::granted, S::notDetermined, S::notDetermined},
        {"a grant with one absent", S::granted, std::nullopt, S::granted},
        {"nobody answers", std::nullopt, std::nullopt, S::askedOnFirstUse},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(PermissionManager::combined({row.spotify, row.music}), row.expected) << row.name;
    }
    EXPECT_EQ(PermissionManager::statusFor(AutomationAnswer::requiresConsent), S::notDetermined);
    // An unavailable target becomes an empty entry, so it does not spoil the other one's grant
    // when the two are combined.
    EXPECT_EQ(PermissionManager::statusFor(AutomationAnswer::unavailable), std::nullopt);
}

TEST_F(PermissionManagerTest, OnlyOneSilentAutomationCheckRunsAtATime) {
    auto manager = make();
    manager->checkPermissions();
    manager->checkPermissions();
    // Creation and the two calls ask for three checks, but the first is still queued, so the later
    // two add none. The notification question has no such guard and counts 1 + 2 = 3.
    EXPECT_EQ(background.pending(), 1u);
    EXPECT_EQ(permissions.authorizationQuestionCount(), 3) << "the other gates are still read every time";
    settle();
    manager->checkPermissions();
    EXPECT_EQ(background.pending(), 1u) << "a finished check lets the next one start";
}

TEST_F(PermissionManagerTest, OutsideAnApplicationTheNotificationServiceIsNeverAsked) {
    auto manager = make(false);
    // With no way to ask for authorization, the call still opens the settings page.
    manager->openNotificationPreferences();
    settle();
    EXPECT_EQ(permissions.authorizationQuestionCount(), 0);
    EXPECT_EQ(permissions.authorizationRequestCount(), 0);
    EXPECT_FALSE(manager->isNotificationsGranted().get());
    ASSERT_EQ(permissions.openedPages().size(), 1u);
    EXPECT_EQ(permissions.openedPages()[0], SettingsPage::notifications);
}

TEST_F(PermissionManagerTest, OpeningNotificationSettingsPublishesTheDecisionAndOpensThePageOnRefusal) {
    auto manager = make();
    // The question asked at creation is answered first, so that the count below holds only what
    // the request publishes.
    permissions.deliverAuthorization();
    settle();

    int publishes = 0;
    auto sub = manager->isNotificationsGranted().subscribeChanges([&](bool) { ++publishes; });
    permissions.setRequestGrants(false);
    manager->openNotificationPreferences();
    permissions.deliverGrant();
    settle();
    EXPECT_EQ(publishes, 1) << "published even though it stayed false";
    // The refusal opened this page. The grant further down must leave the count at one.
    ASSERT_EQ(permissions.openedPages().size(), 1u);

    permissions.setRequestGrants(true);
    manager->openNotificationPreferences();
    permissions.deliverGrant();
    settle();
    EXPECT_TRUE(manager->isNotificationsGranted().get());
    EXPECT_EQ(permissions.openedPages().size(), 1u) << "a grant opens nothing";
}

TEST_F(PermissionManagerTest, ProvisionalCountsAsGrantedButEphemeralDoesNot) {
    for (auto [status, expected] : {std::pair{NotificationAuthorization::provisional, true},
                                    std::pair{NotificationAuthorization::ephemeral, false},
                                    std::pair{NotificationAuthorization::denied, false}}) {
        // The status is set before the manager exists, so it holds both when the question is asked
        // and when it is answered. Each round gets a manager of its own, and no earlier result
        // carries over.
        permissions.setNotificationAuthorization(status);
        auto manager = make();
        permissions.deliverAuthorization();
        settle();
        EXPECT_EQ(manager->isNotificationsGranted().get(), expected);
    }
}

TEST_F(PermissionManagerTest, RequestingAutomationAsksTheUserUnlessDenied) {
    permissions.setAutomationAnswer("com.spotify.client", AutomationAnswer::requiresConsent);
    auto manager = make();
    settle();
    ASSERT_EQ(manager->automationStatus().get(), AutomationStatus::notDetermined);

    // Changing the answer here plays the part of a user who refuses in the dialog that the request
    // brings up.
    permissions.setAutomationAnswer("com.spotify.client", AutomationAnswer::denied);
    manager->requestAutomation();
    settle(); // the asking run, then the re-check it triggers
    settle();
    const auto calls = permissions.automationCalls();
    // Each run asks two targets: calls 0 and 1 come from creation, 2 and 3 from the request that
    // may show the dialog, 4 and 5 from the silent re-check. Hence index 2 asks the user and index
    // 4 does not.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_TRUE(calls[2].askUser);
    EXPECT_FALSE(calls[4].askUser);
    EXPECT_EQ(manager->automationStatus().get(), AutomationStatus::denied);

    manager->requestAutomation();
    EXPECT_EQ(background.pending(), 0u) << "no dialog once denied";
    ASSERT_EQ(permissions.openedPages().size(), 1u);
    EXPECT_EQ(permissions.openedPages()[0], SettingsPage::automation);
}

TEST_F(PermissionManagerTest, OpeningAccessibilitySettingsPromptsOpensAndRereads) {
    auto manager = make();
    // The trust changes only after creation, and no activity signal or turn of the loop follows,
    // so the value can become true only through the read that the call itself makes.
    permissions.setAccessibilityTrusted(true);
    manager->openAccessibilityPreferences();
    EXPECT_EQ(permissions.accessibilityPromptCount(), 1);
    ASSERT_EQ(permissions.openedPages().size(), 1u);
    EXPECT_EQ(permissions.openedPages()[0], SettingsPage::accessibility);
    EXPECT_TRUE(manager->isAccessibilityGranted().get());
}

TEST_F(PermissionManagerTest, LivePollingKeepsOneTimerAndRereadsEverySecond) {
    auto manager = make();
    // Stopping before any start must do no harm.
    manager->stopLivePolling();
    EXPECT_FALSE(manager->isLivePollingActive());

    manager->startLivePolling();
    manager->startLivePolling();
    EXPECT_TRUE(manager->isLivePollingActive());
    EXPECT_EQ(loop.pendingTimerCount(), 1u);

    // The count is taken after both starts, so it leaves out whatever they asked. A second timer
    // would show here as six questions in three seconds instead of three.
    const int before = permissions.authorizationQuestionCount();
    loop.advance(3.0);
    EXPECT_EQ(permissions.authorizationQuestionCount(), before + 3);

    manager->stopLivePolling();
    EXPECT_FALSE(manager->isLivePollingActive());
    loop.advance(3.0);
    EXPECT_EQ(permissions.authorizationQuestionCount(), before + 3);
}

TEST_F(PermissionManagerTest, AnswersArrivingAfterTheManagerIsGoneAreDropped) {
    auto manager = make();
    // At this point a notification question is unanswered and an automation check is still queued,
    // both from creation. The activity signal sent at the end tests the subscription in the same
    // way.
    manager.reset();
    permissions.deliverAuthorization();
    settle(); // would touch freed state if the answers were not bound to the manager
    activity.didBecomeActive().send({});
    SUCCEED();
}

} // namespace
