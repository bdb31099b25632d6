/*
 * Exercises what an uninstall plan says and sums up for a given set of leftovers, caches and
 * exclusions. A plan carries one of two actions, and excluding the application's own path turns an
 * uninstall into a reset, so the same plan data yields three kinds of text and total. Most tests
 * fill a plan by hand, then compare its title, message or bytes with texts built from the same
 * localization keys. The last two cover the static helpers that choose the default exclusions and
 * group cache folders.
 */
#include "Features/Cleaner/Uninstaller/Models/UninstallPlan.h"

#include "Core/Localization/Loc.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

namespace {

using Kind = AppLeftoverKind;
// Decimal megabytes, so the sums in the tests can be read off directly.
constexpr std::int64_t kMB = 1'000'000;

// The path matters beyond display: the tests put it into excludedLeftovers to say that the
// application itself is kept. Its 100 MB make it easy to see whether a total includes the
// application.
InstalledApp appImage() {
    InstalledApp app;
    app.bundleIdentifier = "org.example.Editor";
    app.name = "Editor";
    app.url = "/home/u/Applications/Editor.AppImage";
    app.appBytes = 100 * kMB;
    return app;
}

// byName marks a leftover matched by name instead of by identifier, which is what
// defaultExclusions looks at. It is off unless a test asks for it.
AppLeftover leftover(const char* path, Kind kind, std::int64_t bytes, bool byName = false) {
    return AppLeftover{path, kind, "org.example.Editor", bytes, byName};
}

AppCacheLocation cache(const char* path, const char* titleKey, std::int64_t bytes) {
    return AppCacheLocation{path, AppCacheSource::caches, titleKey, "org.example.Editor", bytes};
}

// Sizes are formatted with the locale of the fixture's own texts, so expected strings and the
// plan's strings agree on number format.
class UninstallPlanTest : public ::testing::Test {
protected:
    std::string size(std::int64_t bytes) const { return TavrinByteFormat::string(bytes, texts.locale); }
    tavrin::testing::EnglishTexts texts;
};

// Worked totals: an uninstall counts 100 + 5 + 2 = 107 MB, a reset drops the application and
// leaves 5 + 2 = 7 MB, and a cache clean counts only the caches still included, 3 MB. Running
// changes the button's key but not the total.
TEST_F(UninstallPlanTest, ButtonAndTotalFollowActionResetAndRunning) {
    const auto caches = leftover("/c/org.example.Editor", Kind::caches, 5 * kMB);
    const auto prefs = leftover("/p/org.example.Editor", Kind::preferences, 2 * kMB);
    struct Case {
        const char* name;
        UninstallPlan::Action action;
        bool reset;
        bool running;
        std::int64_t total;
        const char* key;
    };
    const Case cases[] = {
        {"uninstall", UninstallPlan::Action::uninstall, false, false, 107 * kMB, "uninstaller.uninstall"},
        {"uninstall running", UninstallPlan::Action::uninstall, false, true, 107 * kMB,
         "uninstaller.quitAndUninstall"},
        {"reset leaves the app's bytes out", UninstallPlan::Action::uninstall, true, false, 7 * kMB,
         "uninstaller.reset.action"},
        {"reset running", UninstallPlan::Action::uninstall, true, true, 7 * kMB,
         "uninstaller.reset.quitAndAction"},
        {"clean counts only caches", UninstallPlan::Action::cleanCache, true, false, 3 * kMB,
         "appCache.clean"},
        {"clean running", UninstallPlan::Action::cleanCache, false, true, 3 * kMB, "appCache.quitAndClean"},
    };
    for (const auto& c : cases) {
        UninstallPlan plan;
        plan.app = appImage();
        plan.action = c.action;
        plan.leftovers = {caches, prefs};
        plan.caches = {cache("/c/a", "appCache.item.caches", 3 * kMB),
                       cache("/c/b", "appCache.item.caches", kMB)};
        // Leaves out the 1 MB cache, so a clean that ignored exclusions would give 4 MB instead of
        // 3.
        plan.excludedCaches = {"/c/b"};
        if (c.reset) {
            // There is no reset flag on the plan: a reset is an uninstall whose exclusions hold
            // the application's path. The "clean counts only caches" case sets it too, to show
            // that a clean is not affected.
            plan.excludedLeftovers.insert(plan.app.url);
        }
        plan.isRunning = c.running;
        EXPECT_EQ(plan.totalBytes(), c.total) << c.name;
        EXPECT_EQ(plan.actionTitle(), loc(c.key, size(c.total))) << c.name;
    }
}

TEST_F(UninstallPlanTest, MessageWithoutLeftoversNamesTheAppAloneWithQuitLine) {
    UninstallPlan plan;
    plan.app = appImage();
    // The leftover exists but is excluded, so the message must read as if there were none: 100 MB,
    // not 101.
    plan.leftovers = {leftover("/c/x", Kind::caches, kMB)};
    plan.excludedLeftovers = {"/c/x"};
    plan.isRunning = true;
    EXPECT_EQ(plan.confirmationTitle(), loc("uninstaller.confirm.title", "Editor"));
    EXPECT_EQ(plan.confirmationMessage(), loc("uninstaller.confirm.appOnly", size(100 * kMB)) + "\n" +
                                              loc("uninstaller.confirm.willQuit", "Editor"));
}

// Browser profiles and other user data get separate warnings, each with its own size. Saved state
// counts towards the total but triggers neither warning, and the cache hint closes a reset only
// when user data is among what goes.
TEST_F(UninstallPlanTest, UserDataWarningSplitsProfilesAndEndsResetsWithTheCacheHint) {
    const auto profile = leftover("/b/Default", Kind::browserProfiles, 4 * kMB);
    const auto data = leftover("/d/org.example.Editor", Kind::applicationSupport, 3 * kMB);
    const auto saved = leftover("/s/org.example.Editor", Kind::savedState, kMB);
    struct Case {
        const char* name;
        std::vector<AppLeftover> leftovers;
        bool reset;
        std::string expected;
    };
    // The count covers leftovers only, while the size includes the application: one leftover, 100
    // + 4 MB.
    const std::string one = loc("uninstaller.confirm.message.one", 1, size(100 * kMB + 4 * kMB));
    // "both kinds" adds 100 + 4 + 3 + 1 = 108 MB over three leftovers, yet warns about 4 MB of
    // profiles and 3 MB of user data. The reset of the last two comes to 3 + 1 = 4 MB. A count of
    // zero takes the plural key.
    const Case cases[] = {
        {"profiles only",
         {profile},
         false,
         one + "\n\n" + loc("uninstaller.confirm.profiles", size(4 * kMB))},
        {"both kinds",
         {profile, data, saved},
         false,
         loc("uninstaller.confirm.message", 3, size(108 * kMB)) + "\n\n" +
             loc("uninstaller.confirm.profiles", size(4 * kMB)) + "\n\n" +
             loc("uninstaller.confirm.userData", size(3 * kMB))},
        {"reset with user data",
         {data, saved},
         true,
         loc("uninstaller.reset.confirm.message", 2, size(4 * kMB)) + "\n\n" +
             loc("uninstaller.confirm.userData", size(3 * kMB)) + "\n\n" +
             loc("uninstaller.confirm.cacheHint")},
        {"reset without user data has no hint",
         {saved},
         true,
         loc("uninstaller.reset.confirm.message.one", 1, size(kMB))},
        {"reset with nothing selected", {}, true, loc("uninstaller.reset.confirm.message", 0, size(0))},
    };
    for (const auto& c : cases) {
        UninstallPlan plan;
        plan.app = appImage();
        plan.leftovers = c.leftovers;
        if (c.reset) {
            plan.excludedLeftovers.insert(plan.app.url);
        }
        EXPECT_EQ(plan.confirmationMessage(), c.expected) << c.name;
    }
    // If both keys gave the same text, the singular cases above would pass whichever key the plan
    // chose.
    EXPECT_NE(loc("uninstaller.confirm.message.one", 1, "x"), loc("uninstaller.confirm.message", 1, "x"));
}

TEST_F(UninstallPlanTest, FlatpakUninstallSaysUndoCannotBringTheAppBack) {
    UninstallPlan plan;
    plan.app = appImage();
    plan.app.kind = platform::ApplicationPackage::Kind::flatpakUser;
    plan.isRunning = true;
    // Order and spacing are part of the check: the Flatpak warning is set off by a blank line,
    // while the quit line follows on the next line.
    EXPECT_EQ(plan.confirmationMessage(), loc("uninstaller.confirm.appOnly", size(100 * kMB)) + "\n\n" +
                                              loc("uninstaller.confirm.flatpak") + "\n" +
                                              loc("uninstaller.confirm.willQuit", "Editor"));
    // A reset keeps the application: nothing is lost for good.
    plan.excludedLeftovers.insert(plan.app.url);
    EXPECT_EQ(plan.confirmationMessage().find(loc("uninstaller.confirm.flatpak")), std::string::npos);
}

TEST_F(UninstallPlanTest, CleanPlanIgnoresLeftoversEntirely) {
    UninstallPlan plan;
    plan.app = appImage();
    plan.action = UninstallPlan::Action::cleanCache;
    // Application support data would add 9 MB and a user data warning if a clean looked at
    // leftovers. The expected message has neither, only the 2 MB of cache.
    plan.leftovers = {leftover("/d/x", Kind::applicationSupport, 9 * kMB)};
    plan.caches = {cache("/c/a", "appCache.item.caches", 2 * kMB)};
    plan.isRunning = true;
    EXPECT_EQ(plan.confirmationTitle(), loc("appCache.confirm.title", "Editor"));
    EXPECT_EQ(plan.confirmationMessage(), loc("appCache.confirm.message.one", 1, size(2 * kMB)) + "\n" +
                                              loc("appCache.confirm.willQuit", "Editor"));
}

// The last argument tells whether the application is to be removed. Matches by name and browser
// profiles start out excluded either way; preferences and the application's own path are added
// only when it is kept. The cache found by identifier stays selected in both cases.
TEST_F(UninstallPlanTest, DefaultExclusionsKeepByNameAndProfilesAndUserDataOfAKeptApp) {
    const auto app = appImage();
    const auto byName = leftover("/c/Editor", Kind::caches, kMB, true);
    const auto profile = leftover("/b/Default", Kind::browserProfiles, kMB);
    const auto caches = leftover("/c/org.example.Editor", Kind::caches, kMB);
    const auto prefs = leftover("/p/org.example.Editor", Kind::preferences, kMB);
    const std::vector<AppLeftover> all{byName, profile, caches, prefs};
    using Set = std::set<std::filesystem::path>;
    EXPECT_EQ(UninstallPlan::defaultExclusions(app, all, true), (Set{byName.url, profile.url}));
    EXPECT_EQ(UninstallPlan::defaultExclusions(app, all, false),
              (Set{byName.url, profile.url, prefs.url, app.url}));
    EXPECT_EQ(UninstallPlan::defaultExclusions(app, {}, true), Set{});
    EXPECT_EQ(UninstallPlan::defaultExclusions(app, {}, false), Set{app.url});
}

TEST_F(UninstallPlanTest, CacheGroupsJoinByLocalizedTitleInFirstSeenOrder) {
    EXPECT_TRUE(UninstallPlan::cacheGroups({}).empty());
    // The third cache joins the first across the one between them, giving 1 + 4 = 5 bytes, and the
    // groups stay in the order their titles first appeared.
    const auto groups = UninstallPlan::cacheGroups({cache("/a", "appCache.item.caches", 1),
                                                    cache("/b", "appCache.item.savedState", 2),
                                                    cache("/c", "appCache.item.caches", 4)});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], (UninstallPlan::CacheGroup{loc("appCache.item.caches"), {"/a", "/c"}, 5}));
    EXPECT_EQ(groups[1].urls, std::vector<std::filesystem::path>{"/b"});
}

} // namespace
