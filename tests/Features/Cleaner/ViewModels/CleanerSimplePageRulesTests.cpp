/*
 * Checks the rules of the simple cleaner page: which face it shows, when its actions work, what
 * its texts say and which items a confirmed clean may take. Most rules read a CleanerSimplePlan,
 * which splits the finds into those that can go now and those that wait for a running app to quit.
 * The face and button tests fill in only the plan's byte counts, while the last test builds real
 * plans from items and running app ids.
 */
#include "Features/Cleaner/ViewModels/CleanerSimplePageRules.h"

#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

namespace {

namespace Rules = CleanerSimplePageRules;
using Face = Rules::Face;
using Group = CleanerSimplePlan::Group;

constexpr std::int64_t kMB = 1'000'000;

// The id doubles as name and path ending, which keeps items distinct. The owners are app ids; an
// item waits while one of them is among the running ids given to the plan.
CleanerItem item(std::string id, CleanerCategory category, std::int64_t bytes,
                 std::vector<std::string> owners = {}) {
    return CleanerItem(id, id, std::nullopt, {}, "/home/user/" + id, bytes, category, false, std::nullopt,
                       CleanupRisk::safe, true, false, std::nullopt, {}, std::move(owners));
}

CleanupAppCloser::RunningApp app(std::string id, std::string name) {
    return {.appID = std::move(id), .name = std::move(name), .processes = {}, .reopenURL = std::nullopt};
}

TEST(CleanerSimplePageRules, TheFaceFollowsResultScanFlagAndPlanInThatOrder) {
    // Sets only the two byte counts, because the face and the free button are decided by them and
    // the flags.
    const auto plan = [](std::int64_t now, std::int64_t waiting) {
        CleanerSimplePlan p;
        p.nowBytes = now;
        p.waitingBytes = waiting;
        return p;
    };
    struct Case {
        const char* name;
        bool showsResult;
        bool isScanning;
        bool hasScanned;
        std::int64_t now;
        std::int64_t waiting;
        Face face;
    };
    // The order of precedence is scanning, result, then the scanned flag, then the plan. The flag
    // beats the bytes: 5 and 5 without a scan still give the invitation, while 0 and 7 after a
    // scan give a ready plan although nothing can go yet.
    const Case cases[] = {
        {"a result stays up after the scan that made it", true, false, true, 5, 0, Face::result},
        {"a result shown before any scan of this page", true, false, false, 0, 0, Face::result},
        {"a scan hides a result", true, true, true, 5, 0, Face::scanning},
        {"a first scan", false, true, false, 0, 0, Face::scanning},
        {"nothing scanned yet, whatever the finds", false, false, false, 5, 5, Face::invitation},
        {"a scan that found nothing", false, false, true, 0, 0, Face::nothing},
        {"only waiting bytes still make a plan", false, false, true, 0, 7, Face::ready},
        {"bytes to free now", false, false, true, 3, 0, Face::ready},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rules::face(c.showsResult, c.isScanning, c.hasScanned, plan(c.now, c.waiting)), c.face)
            << c.name;
    }
    EXPECT_TRUE(Rules::scanShortcutWorks(Face::invitation, false));
    EXPECT_FALSE(Rules::scanShortcutWorks(Face::invitation, true)) << "while a clean runs";
    // On every other face the shortcut does nothing, even when no clean is running.
    for (const Face other : {Face::result, Face::scanning, Face::nothing, Face::ready}) {
        EXPECT_FALSE(Rules::scanShortcutWorks(other, false));
    }
    // Freeing needs bytes that can go now and no clean in progress; 9 waiting bytes do not enable
    // it.
    EXPECT_TRUE(Rules::canFree(plan(1, 0), false));
    EXPECT_FALSE(Rules::canFree(plan(0, 9), false)) << "all of it waits";
    EXPECT_FALSE(Rules::canFree(plan(1, 0), true));
}

TEST(CleanerSimplePageRules, TheWaitingTextNamesTheRunningOwnersInPlanOrder) {
    tavrin::testing::EnglishTexts texts;
    // As the process table gives them: sorted by name, not in the plan's order.
    const std::vector<CleanupAppCloser::RunningApp> running{app("com.google.Chrome", "Google Chrome"),
                                                            app("org.mozilla.firefox", "Firefox")};
    // The names follow the order of the ids, not that of the running list, so the text agrees with
    // the plan.
    EXPECT_EQ(Rules::waitingNames({"org.mozilla.firefox", "com.google.Chrome"}, running),
              (std::vector<std::string>{"Firefox", "Google Chrome"}));
    // An owner that quit since the last look names nothing.
    EXPECT_EQ(Rules::waitingNames({"com.brave.Browser", "com.google.Chrome"}, running),
              std::vector<std::string>{"Google Chrome"});
    // An empty list is a valid result and leads to the general wording in the first case below.
    EXPECT_TRUE(Rules::waitingNames({"com.brave.Browser"}, running).empty());

    struct Case {
        std::vector<std::string> names;
        std::string text;
    };
    // The verb changes with the number of names: "quits" for one, "quit" for two. Without a name
    // the text speaks of "an app", so the waiting bytes are still explained.
    const Case cases[] = {
        {{}, "Waits until an app that uses it quits: 3.0 MB"},
        {{"Firefox"}, "Waits until Firefox quits: 3.0 MB"},
        {{"Firefox", "Google Chrome"}, "Waits until Firefox and Google Chrome quit: 3.0 MB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rules::waitingText(c.names, 3 * kMB), c.text) << c.names.size();
    }
}

TEST(CleanerSimplePageRules, GroupsAndReviewRowsReadTheirOwnTexts) {
    tavrin::testing::EnglishTexts texts;
    EXPECT_EQ(Rules::groupLook(Group::appCaches).systemImage, "internaldrive.fill");
    EXPECT_EQ(Rules::groupLook(Group::browsers).titleKey, "cleaner.simple.group.browsers.title");
    EXPECT_EQ(Rules::groupLook(Group::logs).textKey, "cleaner.simple.group.logs.text");
    // The size limit goes into the text for large files; the other two categories receive the same
    // 250 but do not show it.
    EXPECT_EQ(Rules::reviewText(CleanerCategory::largeFiles, 250),
              "Files larger than 250 MB in your folders.");
    EXPECT_EQ(Rules::reviewText(CleanerCategory::systemTrash, 250),
              "Files already in the Trash, waiting to be emptied.");
    EXPECT_EQ(Rules::reviewText(CleanerCategory::diskImages, 250),
              "Installers and disk images you may no longer need.");
}

TEST(CleanerSimplePageRules, AConfirmedCleanTakesOnlyWhatWasConfirmedAndCanStillGo) {
    const std::vector<CleanerItem> confirmedFinds{
        item("gone", CleanerCategory::userCaches, kMB),
        item("kept", CleanerCategory::userLogs, kMB),
        item("firefox", CleanerCategory::browserCache, kMB, {"org.mozilla.firefox"}),
    };
    // No app is running at this point, so all three items can go, including the one owned by
    // Firefox.
    const auto atOpening = CleanerSimplePlan::make(confirmedFinds, {});
    ASSERT_EQ(atOpening.nowIDs, (std::vector<std::string>{"gone", "kept", "firefox"}));

    // Since the dialog opened: "gone" was cleaned elsewhere, Firefox started
    // and a new find came in.
    const std::vector<CleanerItem> nowFinds{
        item("kept", CleanerCategory::userLogs, kMB),
        item("firefox", CleanerCategory::browserCache, kMB, {"org.mozilla.firefox"}),
        item("new", CleanerCategory::userCaches, 50 * kMB),
    };
    // The ids confirmed earlier are checked against a fresh plan. "gone" is no longer found,
    // "firefox" now waits, and "new" was never confirmed, so only "kept" passes. Using the fresh
    // plan alone would also take 50 MB that the user had not agreed to.
    const auto now = CleanerSimplePlan::make(nowFinds, {"org.mozilla.firefox"});
    EXPECT_EQ(Rules::idsToClean(atOpening.nowIDs, now), std::vector<std::string>{"kept"});
    EXPECT_TRUE(Rules::idsToClean({}, now).empty()) << "nothing confirmed, nothing moved";
}

} // namespace
