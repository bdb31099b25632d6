/*
 * Checks the rules behind the full cleaner window: the disk ring and its legend, the choice of
 * content and buttons, the list of scan stages, the footer and the confirmation texts. The ring
 * and legend are both computed from one PageState, so each case describes a state once and tests
 * the two together. The other rules take plain flags, categories or selected items. Expected
 * strings come mostly from loc and the item's own byte format, which is why the fixture keeps the
 * English texts in place throughout.
 */
#include "Features/Cleaner/ViewModels/CleanerWindowRules.h"

#include "Core/Localization/Loc.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

namespace {

namespace Rules = CleanerWindowRules;
using Stage = DiskCleanerService::ScanStage;
using Face = Rules::MainFace;
using Action = Rules::PendingAction;

constexpr std::int64_t kGB = 1'000'000'000;

std::string bytes(std::int64_t count) {
    return CleanerItem::format(count);
}

// The counter gives each item its own id, so several items in one selection never share one,
// although name and path are the same.
CleanerItem item(CleanerCategory category, std::int64_t size, bool selected = true) {
    static int next = 0;
    return CleanerItem("ID-" + std::to_string(++next), "x", std::nullopt, {}, "/home/user/x", size, category,
                       selected, std::nullopt, CleanupRisk::safe, true, false, std::nullopt, {}, {});
}

// Takes the total first and the available bytes second; used space is the difference between them.
CleanerDiskSpace disk(std::int64_t total, std::int64_t available, std::optional<std::string> name = "Home") {
    return {std::move(name), total, available};
}

class CleanerWindowRulesTest : public ::testing::Test {
protected:
    tavrin::testing::EnglishTexts texts;
};

TEST_F(CleanerWindowRulesTest, HeroRingAndLegendFollowThePageState) {
    struct Case {
        const char* name;
        Rules::PageState state;
        std::string value;
        std::string caption;
        bool accent;
        std::optional<double> share;
        std::string recoverableLegend;
        std::optional<std::string> usedLegend;
    };
    const auto reading = disk(100 * kGB, 40 * kGB);
    // Fields left out of a state keep their defaults. The reading has 100 - 40 = 60 GB used; while
    // results show, the 5 GB recoverable comes out of it, leaving 55. The share is selected over
    // recoverable, 2 / 5 = 0.4, and is absent when nothing is recoverable, so there is no division
    // by zero. While scanning, the percentage replaces the amount and the legend keeps the full 60
    // GB.
    const std::vector<Case> cases{
        {"never scanned",
         {.disk = reading},
         bytes(40 * kGB),
         loc("cleaner.hero.free", bytes(100 * kGB)),
         false,
         std::nullopt,
         "not scanned",
         bytes(60 * kGB)},
        {"scanning",
         {.disk = reading, .isScanning = true, .scanProgress = 0.25, .hasScanned = true},
         "25%",
         loc("cleaner.hero.scanning"),
         false,
         std::nullopt,
         loc("cleaner.page.stage.scanning"),
         bytes(60 * kGB)},
        {"results",
         {.disk = reading,
          .hasScanned = true,
          .hasFoundItems = true,
          .showsResults = true,
          .recoverable = 5 * kGB,
          .selected = 2 * kGB},
         bytes(2 * kGB),
         loc("cleaner.hero.selected", bytes(5 * kGB)),
         true,
         0.4,
         bytes(5 * kGB),
         bytes(55 * kGB)},
        {"found nothing",
         {.disk = reading, .hasScanned = true},
         bytes(40 * kGB),
         loc("cleaner.hero.free", bytes(100 * kGB)),
         false,
         std::nullopt,
         bytes(0),
         bytes(60 * kGB)},
        {"results of nothing selectable",
         {.disk = reading, .hasScanned = true, .hasFoundItems = true, .showsResults = true},
         bytes(0),
         loc("cleaner.hero.selected", bytes(0)),
         true,
         std::nullopt,
         bytes(0),
         bytes(60 * kGB)},
        {"no reading",
         {},
         "\u2014",
         loc("cleaner.hero.unknown"),
         false,
         std::nullopt,
         "not scanned",
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ring = Rules::heroRing(c.state);
        EXPECT_EQ(ring.value, c.value);
        EXPECT_EQ(ring.caption, c.caption);
        EXPECT_EQ(ring.valueIsAccent, c.accent);
        EXPECT_EQ(ring.selectionShare, c.share);
        // Progress is present exactly while a scan runs, so an idle ring cannot be drawn with a
        // leftover progress value.
        EXPECT_EQ(ring.scanProgress.has_value(), c.state.isScanning);
        const auto legend = Rules::heroLegend(c.state);
        // The table holds a plain marker for the unscanned state, which is swapped here for the
        // localized text; other rows compare as written.
        EXPECT_EQ(legend.recoverable, c.recoverableLegend == "not scanned" ? loc("cleaner.legend.notScanned")
                                                                           : c.recoverableLegend);
        EXPECT_EQ(legend.used, c.usedLegend);
    }
    // Only while results are up do the arcs split off the recoverable part.
    const auto results = Rules::heroRing(cases[2].state);
    // Each arc is a fraction of the total: 55 / 100, then 2 / 100 selected and (5 - 2) / 100
    // unselected. Together they make up the 0.6 that is used.
    EXPECT_DOUBLE_EQ(results.arcs.used, 0.55);
    EXPECT_DOUBLE_EQ(results.arcs.selected, 0.02);
    EXPECT_DOUBLE_EQ(results.arcs.unselected, 0.03);
    // Without results the whole used part is one arc, since nothing has been split off.
    EXPECT_DOUBLE_EQ(Rules::heroRing(cases[0].state).arcs.used, 0.6);
    // With no reading there are no amounts to read out, so the accessibility text falls back to
    // the disk's general name.
    EXPECT_EQ(Rules::heroRing({}).accessibilityText, loc("cleaner.hero.disk"));
    EXPECT_EQ(Rules::heroRing(cases[0].state).accessibilityText,
              loc("cleaner.ring.a11y", bytes(60 * kGB), bytes(100 * kGB)));
}

TEST_F(CleanerWindowRulesTest, RecoverableBeyondTheUsedSpaceNeverMakesTheUsedLegendNegative) {
    // Only 100 - 99 = 1 GB is used while 5 GB counts as recoverable; the difference of -4 GB must
    // show as 0.
    const Rules::PageState state{.disk = disk(100 * kGB, 99 * kGB),
                                 .hasScanned = true,
                                 .hasFoundItems = true,
                                 .showsResults = true,
                                 .recoverable = 5 * kGB,
                                 .selected = 5 * kGB};
    EXPECT_EQ(Rules::heroLegend(state).used, bytes(0));
    // Available above the total counts as nothing used.
    EXPECT_EQ(Rules::heroLegend({.disk = disk(10 * kGB, 12 * kGB)}).used, bytes(0));
}

TEST_F(CleanerWindowRulesTest, TheDiskIsNamedOrCalledTheDisk) {
    EXPECT_EQ(Rules::diskTitle(disk(kGB, 0, "Data")), "Data");
    // A disk without a name and a missing reading lead to the same title, but only the missing
    // reading leaves the total empty.
    EXPECT_EQ(Rules::diskTitle(disk(kGB, 0, std::nullopt)), loc("cleaner.hero.disk"));
    EXPECT_EQ(Rules::diskTitle(std::nullopt), loc("cleaner.hero.disk"));
    EXPECT_EQ(Rules::diskTotal(disk(kGB, 0, std::nullopt)), bytes(kGB));
    EXPECT_EQ(Rules::diskTotal(std::nullopt), std::nullopt);
}

TEST_F(CleanerWindowRulesTest, ContentFacesAndButtonFollowTheirOrder) {
    // The first flag wins: with both set the simple page is shown, not the results.
    EXPECT_EQ(Rules::content(true, true), Rules::Content::simplePage);
    EXPECT_EQ(Rules::content(false, true), Rules::Content::results);
    EXPECT_EQ(Rules::content(false, false), Rules::Content::overview);
    // Only the middle flag asks for results; either of the outer ones holds them back.
    EXPECT_TRUE(Rules::showsResults(false, true, false));
    EXPECT_FALSE(Rules::showsResults(true, true, false));
    EXPECT_FALSE(Rules::showsResults(false, true, true));

    struct Case {
        bool result, scanning, found, scanned;
        Face face;
    };
    // A running scan beats a result, and a result beats the rest. The empty face needs a finished
    // scan without finds; finds without a result give the idle face, just as when nothing has been
    // scanned.
    for (const auto& c : std::vector<Case>{{true, false, true, true, Face::done},
                                           {true, true, false, true, Face::scanning},
                                           {false, false, false, true, Face::empty},
                                           {false, false, false, false, Face::idle},
                                           {false, false, true, true, Face::idle}}) {
        EXPECT_EQ(Rules::mainFace(c.result, c.scanning, c.found, c.scanned), c.face);
    }
    // While a scan runs the button cancels it, even if an earlier scan has finished; otherwise the
    // second flag chooses between rescan and a first scan.
    EXPECT_EQ(Rules::heroButton(true, true), Rules::HeroButton::cancelScan);
    EXPECT_EQ(Rules::heroButton(false, true), Rules::HeroButton::rescan);
    EXPECT_EQ(Rules::heroButton(false, false), Rules::HeroButton::scanNow);
}

TEST_F(CleanerWindowRulesTest, StageListCountsItsPositionAndNeverPassesTheTotal) {
    using C = CleanerCategory;
    // Four rules but three distinct categories, given out of order, to show that the list removes
    // duplicates and sorts.
    const std::vector<C> rules{C::browserCache, C::browserCache, C::userCaches, C::systemTrash};
    const auto start = Rules::stageList(true, rules, 0, false);
    // Listed once each, in category order.
    ASSERT_EQ(start.rows.size(), 3u);
    EXPECT_EQ(start.rows[0].category, C::userCaches);
    EXPECT_EQ(start.rows[1].category, C::browserCache);
    EXPECT_EQ(start.rows[1].stage, Stage::scanning);
    // The position starts at 1 for progress 0, so the title never says that stage 0 is running.
    EXPECT_EQ(start.title, loc("cleaner.page.scanning", 1, 3));
    // At full progress the position stops at 3 of 3; simply adding one to the finished stages
    // would give 4.
    EXPECT_EQ(Rules::stageList(true, rules, 1, false).title, loc("cleaner.page.scanning", 3, 3));
    // With no rules there is nothing to count, and half progress must still give 0 of 0 rather
    // than a position of 1.
    EXPECT_EQ(Rules::stageList(true, {}, 0.5, false).title, loc("cleaner.page.scanning", 0, 0));

    // Outside a scan: the active rules' categories, without stages.
    const auto idle = Rules::stageList(false, {}, 0, false);
    EXPECT_EQ(idle.title, loc("cleaner.page.reviews"));
    EXPECT_EQ(idle.rows.size(), 7u);
    for (const auto& row : idle.rows) {
        EXPECT_FALSE(row.stage.has_value());
    }
    // The last flag widens the idle list from 7 to 14 rows. Both counts follow the active rules,
    // so changing which categories those cover means updating them here.
    EXPECT_EQ(Rules::stageList(false, {}, 0, true).rows.size(), 14u);
}

TEST_F(CleanerWindowRulesTest, FooterTextsFollowTheSelection) {
    using C = CleanerCategory;
    const auto cache = item(C::userCaches, 2 * kGB);
    const auto logs = item(C::userLogs, 1 * kGB);
    const auto trash = item(C::systemTrash, 1 * kGB);
    struct Case {
        std::vector<CleanerItem> selected;
        std::string button;
    };
    // The wording depends on what the selection mixes: none or only ordinary items say move, only
    // Trash items say empty, and both together say clean. The amount is the sum either way, for
    // example 1 + 2 = 3 GB for the mixed one.
    for (const auto& c :
         std::vector<Case>{{{}, loc("cleanerWindow.moveToTrash", bytes(0))},
                           {{cache, logs}, loc("cleanerWindow.moveToTrash", bytes(3 * kGB))},
                           {{trash}, loc("cleanerWindow.emptyTrashSized", bytes(kGB))},
                           {{trash, cache}, loc("cleanerWindow.cleanSized", bytes(3 * kGB))}}) {
        EXPECT_EQ(Rules::primaryButtonTitle(c.selected), c.button);
    }
    // Categories are counted, not items, and the word changes between "1 category" and "2
    // categories".
    EXPECT_EQ(Rules::selectionText({cache, logs}), bytes(3 * kGB) + " selected in 2 categories");
    EXPECT_EQ(Rules::selectionText({cache}), bytes(2 * kGB) + " selected in 1 category");

    // An empty Trash brings back the ordinary subtitle and no button, so emptying is never offered
    // for 0 bytes.
    EXPECT_EQ(Rules::trashNotice(0).text, loc("cleanerWindow.subtitle"));
    EXPECT_FALSE(Rules::trashNotice(0).offersEmptying);
    EXPECT_EQ(Rules::trashNotice(kGB).text, loc("cleanerWindow.trashNotice", bytes(kGB)));
    EXPECT_TRUE(Rules::trashNotice(kGB).offersEmptying);
}

TEST_F(CleanerWindowRulesTest, ConfirmationsAreWordedForWhatTheyTake) {
    using C = CleanerCategory;
    const auto cache = item(C::userCaches, 2 * kGB);
    const auto trash = item(C::systemTrash, 1 * kGB);
    // The notice starts with its own line break, so it can be appended to a message directly; with
    // no apps it is an empty string and leaves no blank line.
    const std::string apps = Rules::appsToCloseNotice(2, "Editor and Player");
    EXPECT_EQ(apps, "\n" + loc("cleanerWindow.confirm.closeApps", LocCount{2}, "Editor and Player"));
    EXPECT_EQ(Rules::appsToCloseNotice(0, ""), "");

    const auto move = Rules::confirmation(Action::moveToTrash, {cache}, 0, apps);
    EXPECT_EQ(move.title, loc("cleaner.confirm.title"));
    // Button and message are compared with what the service itself returns, so the dialog and the
    // service cannot drift apart in wording.
    EXPECT_EQ(move.button, DiskCleanerService::confirmationAction({cache}));
    EXPECT_EQ(move.message, DiskCleanerService::confirmationSummary({cache}) + apps);

    // A Trash-only selection is titled as emptying it; the service words the rest.
    EXPECT_EQ(Rules::confirmation(Action::moveToTrash, {trash}, kGB, "").title,
              loc("cleanerWindow.confirmEmptyTrash.title"));

    // The third argument, the size of the Trash, is 0 here; the 2 GB in the message comes from the
    // selected item.
    const auto one = Rules::confirmation(Action::deletePermanently, {cache}, 0, "");
    EXPECT_EQ(one.button, loc("cleanerWindow.deletePermanently"));
    EXPECT_EQ(one.message, loc("cleanerWindow.confirmDelete.message", LocCount{1}, 1, bytes(2 * kGB)));
    // LocCount picks the singular or plural form while the number after it is printed. Keeping
    // that number at 1 and changing only LocCount must give another text, which shows that the
    // singular was chosen.
    EXPECT_NE(one.message, loc("cleanerWindow.confirmDelete.message", LocCount{2}, 1, bytes(2 * kGB)));

    // A notice about apps is passed in on purpose, and the message must leave it out.
    const auto empty = Rules::confirmation(Action::emptyTrash, {trash}, kGB, apps);
    EXPECT_EQ(empty.button, loc("cleanerWindow.emptyTrash"));
    EXPECT_EQ(empty.message, loc("cleanerWindow.confirmEmptyTrash.message", bytes(kGB)))
        << "no apps to close";
}

} // namespace
