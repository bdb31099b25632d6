/*
 * Checks the detail pane's view data, which is computed from a plan plus the measuring and working
 * states, the home folder and a cache tip. The fixture holds one plan with both leftovers and
 * caches, and each test picks the action that decides which of them is shown. Tests change the
 * plan and compute the detail again, since an earlier result does not follow later changes.
 */
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreenDetail.h"

#include "Support/EnglishTexts.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Detail = UninstallerScreenDetail;

// The first leftover is user data found by identifier, the second a cache found by name, so each
// row tag has one row that carries it and one that does not.
class UninstallerScreenDetailTest : public ::testing::Test {
protected:
    UninstallerScreenDetailTest() {
        fs::create_directories(home);
        plan.app.bundleIdentifier = "org.example.Tool";
        plan.app.name = "Tool";
        plan.app.version = "1.2";
        // Inside home, and still shown whole.
        plan.app.url = home / "Applications/Tool.AppImage";
        plan.app.appBytes = 40'000;
        plan.leftovers = {
            {home / ".config/org.example.Tool", AppLeftoverKind::preferences, "org.example.Tool", 3000,
             false},
            {home / ".cache/Tool", AppLeftoverKind::caches, "org.example.Tool", 30'000, true},
        };
        plan.caches = {
            {home / ".cache/org.example.Tool", AppCacheSource::caches, "appCache.item.caches",
             "org.example.Tool", 30'000},
            {home / ".var/app/org.example.Tool/cache", AppCacheSource::caches, "appCache.item.caches",
             "org.example.Tool", 5000},
        };
    }

    // The tip is passed for both actions, so a test can tell that the uninstall list leaves it
    // out.
    Detail detail(bool measuring = false, bool working = false) {
        return Detail::of({.plan = plan,
                           .isMeasuring = measuring,
                           .isWorking = working,
                           .home = home,
                           .cacheTip = std::string("tip")});
    }

    tavrin::testing::EnglishTexts texts;
    tavrin::testing::TempDir dir;
    // Built from dir, so it must be declared after it. The temporary folder is made canonical
    // first, so symbolic links in its path are resolved.
    fs::path home = fs::canonical(dir.path()) / "ana";
    UninstallPlan plan;
};

TEST_F(UninstallerScreenDetailTest, TheUninstallListShowsTheAppWholeAndTagsItsLeftovers) {
    plan.action = UninstallPlan::Action::uninstall;
    auto d = detail();
    EXPECT_EQ(d.body, Detail::Body::uninstall);
    EXPECT_EQ(d.name, "Tool");
    EXPECT_EQ(d.subtitle, "1.2 \u00B7 org.example.Tool");
    EXPECT_FALSE(d.runningWarning);
    ASSERT_TRUE(d.appRow);
    EXPECT_EQ(d.appRow->title, "The app itself");
    EXPECT_EQ(d.appRow->detail, plan.app.url.string());
    EXPECT_TRUE(d.appRow->isTicked);
    ASSERT_EQ(d.rows.size(), 2u);
    EXPECT_EQ(d.rows[0].detail, "~/.config/org.example.Tool");
    EXPECT_TRUE(d.rows[0].holdsUserData);
    EXPECT_FALSE(d.rows[0].needsReview);
    EXPECT_TRUE(d.rows[1].needsReview) << "found by name";
    EXPECT_FALSE(d.rows[1].holdsUserData);
    EXPECT_FALSE(d.showsResetNotice);
    EXPECT_FALSE(d.tip) << "the tip belongs to the caches";
    EXPECT_TRUE(d.buttonEnabled);

    // Keeping the application makes a reset; leaving every leftover too
    // leaves nothing to do.
    plan.excludedLeftovers = {plan.app.url, plan.leftovers[0].url};
    // The second leftover is still ticked, so the reset has something to do and the button stays
    // on until that one is excluded too.
    d = detail();
    EXPECT_FALSE(d.appRow->isTicked);
    EXPECT_TRUE(d.showsResetNotice);
    EXPECT_FALSE(d.rows[0].isTicked);
    EXPECT_TRUE(d.buttonEnabled);
    plan.excludedLeftovers.insert(plan.leftovers[1].url);
    EXPECT_FALSE(detail().buttonEnabled);

    plan.leftovers.clear();
    plan.excludedLeftovers.clear();
    d = detail();
    EXPECT_EQ(d.emptyText, "No leftovers found.");
    EXPECT_TRUE(d.rows.empty());
}

TEST_F(UninstallerScreenDetailTest, CacheFoldersOfOneTitleShareARow) {
    plan.action = UninstallPlan::Action::cleanCache;
    auto d = detail();
    EXPECT_EQ(d.body, Detail::Body::caches);
    EXPECT_FALSE(d.appRow);
    EXPECT_EQ(d.note, "The app makes these folders again when it needs them.");
    // Both caches carry the same title key, so they merge. The row shows a count instead of a path
    // but still holds both paths, so ticking it covers both folders.
    ASSERT_EQ(d.rows.size(), 1u);
    EXPECT_EQ(d.rows[0].detail, "2 folders");
    EXPECT_EQ(d.rows[0].urls.size(), 2u);
    EXPECT_EQ(d.tip, "tip");
    EXPECT_TRUE(d.buttonEnabled);

    plan.caches.clear();
    d = detail();
    EXPECT_EQ(d.emptyText, "This app keeps no cache folders.");
    EXPECT_FALSE(d.note);
    EXPECT_FALSE(d.buttonEnabled) << "nothing to clean";
}

TEST_F(UninstallerScreenDetailTest, MeasuringWorkingAndRunningHoldTheButton) {
    plan.action = UninstallPlan::Action::cleanCache;
    // The plan still has its two caches here; measuring alone hides the rows and disables the
    // button.
    auto d = detail(true);
    EXPECT_EQ(d.body, Detail::Body::measuring);
    EXPECT_TRUE(d.rows.empty());
    EXPECT_FALSE(d.buttonEnabled);
    // Work in progress disables the button even with measuring done and caches selected.
    EXPECT_FALSE(detail(false, true).buttonEnabled);

    plan.isRunning = true;
    EXPECT_EQ(detail().runningWarning, "The app is running: it is quit, cleaned and started again.");
    plan.action = UninstallPlan::Action::uninstall;
    d = detail();
    EXPECT_EQ(d.runningWarning, "The app is running: it is quit before it is removed.");
    // The button takes its title from the plan, so the two cannot disagree about quitting first.
    EXPECT_EQ(d.buttonTitle, plan.actionTitle());
}

} // namespace
