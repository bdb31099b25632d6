/*
 * Checks when the updater becomes available and how it relays between an update framework and the
 * rest of the program. Bundle properties are first judged for a usable feed and key; with those
 * and a bundle identifier the service creates an updater and starts it, and a failure at any of
 * these steps leaves it unavailable. Once started, the updater's readiness is mirrored in an
 * observable value, and dialogs requested through the driver are shown when the main loop runs.
 * The tests drive that loop by hand, so they can look at the state before and after delivery.
 */
#include "Core/SystemServices/UpdateManagerService.h"

#include "Platform/Testing/FakeSoftwareUpdates.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

using platform::DefaultsDictionary;

namespace {

// 32 bytes of Base64.
constexpr const char* kKey32 = "AAECAwQFBgcICQoLDAoODxAREhMUFRYXGBkaGxwdHh8=";

// Returns a fresh dictionary on each call, so a test can spoil one entry without affecting the
// others.
DefaultsDictionary secureProperties() {
    return {{UpdateManagerService::kFeedURLKey, "https://updates.example.org/tavrin/feed.xml"},
            {UpdateManagerService::kPublicKeyKey, kKey32}};
}

TEST(UpdateManagerService, AcceptsOnlyAnHttpsFeedWithAHostAndA32ByteKey) {
    struct Row {
        const char* name;
        const char* feed;
        const char* key;
        bool accepted;
    };
    // The three Base64 keys of 31, 32 and 33 bytes are all 44 characters long and differ in
    // padding: 11 groups of 3 bytes give 33, less one for each "=". A check on the text length
    // would therefore accept all of them; the decoded size has to be compared. The scheme is
    // matched as written, so capitals are refused.
    const Row rows[] = {
        {"secure", "https://updates.example.org/feed.xml", kKey32, true},
        {"key with spaces and tabs around", "https://updates.example.org/feed.xml",
         " \tAAECAwQFBgcICQoLDAoODxAREhMUFRYXGBkaGxwdHh8=  ", true},
        {"port and user info", "https://me@updates.example.org:8443/feed", kKey32, true},
        {"plain http", "http://updates.example.org/feed.xml", kKey32, false},
        {"scheme in capitals", "HTTPS://updates.example.org/feed.xml", kKey32, false},
        {"no host", "https:///feed.xml", kKey32, false},
        {"no authority", "https:feed.xml", kKey32, false},
        {"not a URL", "updates example org", kKey32, false},
        {"31-byte key", "https://updates.example.org/feed.xml",
         "AAECAwQFBgcICQoLDAoODxAREhMUFRYXGBkaGxwdHg==", false},
        {"33-byte key", "https://updates.example.org/feed.xml",
         "AAECAwQFBgcICQoLDAoODxAREhMUFRYXGBkaGxwdHh8g", false},
        {"key not Base64", "https://updates.example.org/feed.xml", "not base64 at all!!", false},
    };
    for (const auto& row : rows) {
        const DefaultsDictionary properties = {{UpdateManagerService::kFeedURLKey, row.feed},
                                               {UpdateManagerService::kPublicKeyKey, row.key}};
        EXPECT_EQ(UpdateManagerService::hasSecureFeed(properties), row.accepted) << row.name;
    }
    // No properties at all, an empty dictionary and a feed entry that holds a number instead of
    // text must each give a plain refusal.
    EXPECT_FALSE(UpdateManagerService::hasSecureFeed(std::nullopt));
    EXPECT_FALSE(UpdateManagerService::hasSecureFeed(DefaultsDictionary{}));
    EXPECT_FALSE(UpdateManagerService::hasSecureFeed(DefaultsDictionary{
        {UpdateManagerService::kFeedURLKey, 42}, {UpdateManagerService::kPublicKeyKey, kKey32}}));
}

TEST(UpdateManagerService, WithoutAFrameworkItIsUnavailableAndCheckingOnlyLogs) {
    platform::testing::LogCapture logs;
    platform::testing::ManualRunLoop loop;
    platform::NoSoftwareUpdateFramework none;
    // Identifier and properties are good here, so the missing framework is the one reason for
    // being unavailable.
    UpdateManagerService first(
        {.framework = none, .main = loop, .hasBundleIdentifier = true, .properties = secureProperties()});
    UpdateManagerService second(
        {.framework = none, .main = loop, .hasBundleIdentifier = true, .properties = secureProperties()});
    EXPECT_FALSE(first.isAvailable());
    EXPECT_FALSE(first.canCheckForUpdates().get());
    // The bound is "at most one" because the message belongs to the whole process: an earlier test
    // may already have used it up, leaving none for this capture.
    EXPECT_LE(logs.countContaining("no tiene marco de actualizaciones"), 1u) << "said once per run";

    // Unlike that message, this one is repeated for each attempt, so two calls give two entries.
    first.checkForUpdates();
    first.checkForUpdates();
    EXPECT_EQ(logs.countContaining("El actualizador no está iniciado"), 2u);
}

TEST(UpdateManagerService, StaysUnavailableWithoutIdentifierOrSecureFeedOrWhenTheStartFails) {
    platform::testing::LogCapture logs;
    platform::testing::ManualRunLoop loop;
    platform::testing::FakeSoftwareUpdateFramework framework;
    // Each service in this test is a temporary that is gone after its expectation; the framework
    // and the log outlive it and carry the evidence.
    EXPECT_FALSE(UpdateManagerService({.framework = framework,
                                       .main = loop,
                                       .hasBundleIdentifier = false,
                                       .properties = secureProperties()})
                     .isAvailable());
    auto insecure = secureProperties();
    insecure.insert_or_assign(UpdateManagerService::kFeedURLKey, "ftp://updates.example.org/feed");
    EXPECT_FALSE(
        UpdateManagerService(
            {.framework = framework, .main = loop, .hasBundleIdentifier = true, .properties = insecure})
            .isAvailable());
    // Has to be checked before the failing start below. A null updater shows that both refusals
    // came before anything was asked of the framework, and they are not logged as errors either.
    EXPECT_EQ(framework.lastUpdater, nullptr) << "nothing created for those";
    EXPECT_EQ(logs.countAtLevel(platform::LogLevel::Error), 0u);

    // Identifier and feed are valid from here on, so the service gets as far as starting, and the
    // framework's own message must turn up in the single error entry.
    framework.startFailure = platform::Error::withMessage("firma rota");
    EXPECT_FALSE(UpdateManagerService({.framework = framework,
                                       .main = loop,
                                       .hasBundleIdentifier = true,
                                       .properties = secureProperties()})
                     .isAvailable());
    EXPECT_EQ(logs.countAtLevel(platform::LogLevel::Error), 1u);
    EXPECT_EQ(logs.countContaining("firma rota"), 1u);
}

TEST(UpdateManagerService, AStartedUpdaterIsMirroredAndItsDialogsWaitForTheMainLoop) {
    // Loop and framework are declared before the service, so they are destroyed after it.
    platform::testing::ManualRunLoop loop;
    platform::testing::FakeSoftwareUpdateFramework framework;
    UpdateManagerService service({.framework = framework,
                                  .main = loop,
                                  .hasBundleIdentifier = true,
                                  .properties = secureProperties()});
    ASSERT_TRUE(service.isAvailable());

    // Running the loop first delivers anything queued at start, so the later change to true can be
    // put down to the updater alone.
    loop.runPending();
    EXPECT_FALSE(service.canCheckForUpdates().get());
    framework.lastUpdater->canCheck.set(true);
    loop.runPending();
    EXPECT_TRUE(service.canCheckForUpdates().get());

    service.checkForUpdates();
    EXPECT_EQ(framework.lastUpdater->checks, 1);

    // The callback captures this flag by reference and may run as late as the loop does, so the
    // flag has to stay in scope until then.
    bool acknowledged = false;
    framework.lastDriver->showUpdateNotFound("al día", [&] { acknowledged = true; });
    EXPECT_TRUE(framework.shownDialogs.empty()) << "not from inside the framework's callback";
    loop.runPending();
    EXPECT_EQ(framework.shownDialogs, std::vector<std::string>{"notFound:al día"});
    EXPECT_TRUE(acknowledged);

    // Null acknowledgements are accepted. Both requests are queued before the loop runs once, and
    // the dialogs must come out in the order they were asked for.
    framework.lastDriver->showUpdaterError("sin red", nullptr);
    framework.lastDriver->showUpdateInstalledAndRelaunched(true, nullptr);
    loop.runPending();
    EXPECT_EQ(framework.shownDialogs,
              (std::vector<std::string>{"notFound:al día", "error:sin red", "installed:relaunched"}));
}

} // namespace
