/*
 * Drives the Cleaner's hub tile, sidebar value and status line together and checks that the three
 * agree as scans, cleans and saved summaries change. The fixture builds the views on first use,
 * over one fake cleaner and one summary store. A test then changes the cleaner or saves a summary,
 * and reads the texts, colours and visibility that follow. Two sources decide what is shown: the
 * cleaner says whether a scan or clean is running, the store says what the last scan left.
 * Rendering also saves a picture of the tile under the name of its state.
 */
#include "Features/Cleaner/Hub/Views/CleanerHubTile.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Hub/Views/CleanerSidebarValue.h"
#include "Features/Cleaner/Hub/Views/CleanerStatusLine.h"
#include "Features/Cleaner/Services/CleanerScanSummaryStore.h"
#include "Features/Cleaner/Views/CleanerViewStage.h"
#include "Platform/Testing/FakeBackground.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarValue.h"
#include "Support/FoundationFixtures.h"
#include "Support/ViewRendering.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace cleanerviewtest;
using namespace tavrin::testing;

namespace {

// Half the home grid's width in a hub window of 720, one bottom row high.
constexpr QSize kTile{340, 236};

std::string raw(CleanerCategory category) {
    return std::string(CleanerCategories::rawValue(category));
}

// Mixes the gtest fixture with the shared stage. Its own members add a summary store on a
// temporary folder and the three views that watch it.
class CleanerHubTileTest : public ::testing::Test, protected CleanerViewStage {
protected:
    CleanerHubTileTest() { ViewEnvironment::setIsWindow(&host, true); }
    // The views go before the store they follow.
    ~CleanerHubTileTest() override {
        // This body runs before any member is destroyed, so the store is still there while the
        // views go. Left to their parent host, they would outlive it. A test that never called
        // tile() deletes null pointers, which does nothing.
        delete tile_;
        delete sidebar_;
        delete status_;
    }

    // Builds the views once, on the first call. A test can therefore save a summary before any
    // view exists, or call this first and watch the views react to a later change.
    CleanerHubTile& tile() {
        if (tile_ == nullptr) {
            TavrinHubTileContext hub;
            hub.open = [this] { ++opened; };
            tile_ = new CleanerHubTile(cleaner, store, hub, &host);
            sidebar_ = new CleanerSidebarValue(cleaner, store, &host);
            status_ = new CleanerStatusLine(cleaner, store, &host);
            // Hidden before the host is shown, because showing a parent also shows the children
            // that were not explicitly hidden, and these two would then lie in the same host as
            // the tile. Their texts can still be read.
            sidebar_->hide();
            status_->hide();
            host.resize(kTile);
            tile_->setGeometry(QRect(QPoint(0, 0), kTile));
            host.show();
        }
        return *tile_;
    }
    // Calls tile() first because tile_ is null until then, and settles before taking the picture.
    // Tests also use it just to bring the views up to date before they read them.
    QImage render(const QString& state) {
        tile();
        settle();
        QImage image = renderWidget(*tile_, kTile);
        saveViewImage(image, QStringLiteral("CleanerHubTile"), state);
        return image;
    }
    static void click(QWidget* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    // What the sidebar shows: nothing while hidden.
    std::optional<QString> sidebarText() {
        // isHidden reads the value's own flag and ignores its parents. isVisible would be false
        // every time here, since the sidebar row itself is hidden.
        if (sidebar_->value()->isHidden()) {
            return std::nullopt;
        }
        return sidebar_->value()->text();
    }

    TempDir data;
    platform::testing::FakeBackground background{true};
    // Declared after data and background because it is built from both: members are created in
    // this order and destroyed in reverse, so the store goes first.
    CleanerScanSummaryStore store{data.path(), {background, loop, clock}};
    int opened = 0;
    CleanerHubTile* tile_ = nullptr;
    CleanerSidebarValue* sidebar_ = nullptr;
    CleanerStatusLine* status_ = nullptr;
};

TEST_F(CleanerHubTileTest, NeverScannedOffersAScanThatTurnsIntoProgress) {
    render(QStringLiteral("never"));
    auto& t = tile();
    EXPECT_EQ(t.size(), kTile);
    EXPECT_EQ(t.card()->title(), text(loc("module.cleaner")));
    EXPECT_EQ(t.card()->status(), text(loc("hub.cleaner.notScanned")));
    EXPECT_FALSE(t.card()->isLive());
    EXPECT_EQ(t.content(), CleanerHubTile::Content::neverScanned);
    EXPECT_TRUE(t.neverScannedText()->isVisible());
    EXPECT_EQ(t.neverScannedText()->text(), text(loc("hub.cleaner.neverScanned")));
    EXPECT_EQ(t.neverScannedText()->color(), TavrinTheme::dark().textSecondary());
    EXPECT_TRUE(t.scanButton()->isVisible());
    EXPECT_EQ(t.scanButton()->title(), text(loc("hub.cleaner.scan")));
    // Whole, inside the tile.
    EXPECT_LE(t.scanButton()->mapTo(&t, t.scanButton()->rect().bottomRight()).y(), kTile.height() - 1);
    // Without a result or a running scan the sidebar shows nothing at all, not a zero.
    EXPECT_EQ(sidebarText(), std::nullopt);
    EXPECT_EQ(status_->text(), t.card()->status());

    // Nothing settles between this click and the checks below, so the request and the switch to
    // progress must both happen within the click.
    click(t.scanButton());
    EXPECT_EQ(cleaner.scanRequests, 1);
    EXPECT_EQ(t.content(), CleanerHubTile::Content::scanning);
    EXPECT_TRUE(t.progressBar()->isVisible());
    EXPECT_FALSE(t.scanButton()->isVisible());
    EXPECT_EQ(t.card()->status(), QStringLiteral("Scanning \u00B7 0%"));
    EXPECT_TRUE(t.card()->isLive());
    // A fraction from 0 to 1: the bar keeps 0.42 as it is, and the texts turn it into 42%.
    cleaner.setProgress(0.42);
    render(QStringLiteral("scanning"));
    EXPECT_DOUBLE_EQ(t.progressBar()->value(), 0.42);
    EXPECT_EQ(t.progressBar()->height(), 4);
    EXPECT_EQ(t.card()->status(), QStringLiteral("Scanning \u00B7 42%"));
    EXPECT_EQ(sidebarText(), QStringLiteral("42%"));
    EXPECT_TRUE(sidebar_->value()->isLive());
    EXPECT_EQ(status_->text(), QStringLiteral("Scanning \u00B7 42%"));
}

TEST_F(CleanerHubTileTest, ASavedSummaryShowsTheRecoverableTotalOverItsLargestCategories) {
    tile();
    // The fake scan finishes with no items, so the figures shown can come only from the summary
    // saved next.
    cleaner.scanForCleanableItems();
    cleaner.finishScan({});
    // The service saves the scan's summary as it ends.
    store.save(CleanerScanSummary{clock.now() - 300,
                                  {{raw(CleanerCategory::browserCache), 1'200'000'000},
                                   {raw(CleanerCategory::userCaches), 850'000'000},
                                   {raw(CleanerCategory::packageCaches), 640'000'000},
                                   {raw(CleanerCategory::systemTrash), 120'000'000}}});
    render(QStringLiteral("found"));
    auto& t = tile();
    EXPECT_EQ(t.content(), CleanerHubTile::Content::result);
    EXPECT_FALSE(t.card()->isLive());
    // The saved date lies 300 seconds before the clock's now, which reads as 5 minutes.
    EXPECT_EQ(t.card()->status(), QStringLiteral("Scanned 5 minutes ago"));
    // 1,200 + 850 + 640 + 120 MB make 2,810 MB, shown as 2.8 GB. Without the trash it would be
    // 2,690 MB and read 2.7 GB, so this also shows that the trash counts.
    EXPECT_EQ(t.totalText()->text(), QStringLiteral("2.8 GB"));
    EXPECT_EQ(t.recoverableText()->text(), text(loc("hub.cleaner.recoverable")));
    // Four saved categories make only three segments. The last one stands for the rest, so the two
    // smallest get no segment of their own.
    ASSERT_EQ(t.segmentBar()->segments().size(), 3U);
    EXPECT_EQ(t.segmentBar()->segments()[2].label, loc("hub.cleaner.other"));
    EXPECT_EQ(t.segmentBar()->legendRowCount(), 3U);
    EXPECT_TRUE(t.trashNote()->isVisible());
    const TavrinTheme theme = TavrinTheme::dark();
    EXPECT_EQ(t.totalText()->color(), theme.textPrimary());
    EXPECT_EQ(t.recoverableText()->color(), theme.textSecondary());
    EXPECT_EQ(t.trashNote()->color(), theme.textTertiary());
    // Nothing is cut: the note under the legend stays inside the tile.
    EXPECT_LE(t.trashNote()->mapTo(&t, t.trashNote()->rect().bottomLeft()).y(), kTile.height() - 1);
    // Laid out at its real width the total takes a single line, so the number and its unit are not
    // split.
    EXPECT_EQ(t.totalText()->lines(t.totalText()->width()), QStringList{QStringLiteral("2.8 GB")});
    EXPECT_EQ(sidebarText(), QStringLiteral("2.8 GB"));
    EXPECT_FALSE(sidebar_->value()->isLive());
    EXPECT_EQ(status_->text(), QStringLiteral("Scanned 5 minutes ago"));

    // A clean keeps the result, says it runs and refuses a scan.
    cleaner.setCleaning(true);
    EXPECT_EQ(t.content(), CleanerHubTile::Content::result);
    EXPECT_EQ(t.card()->status(), text(loc("hub.cleaner.cleaning")));
    EXPECT_TRUE(t.card()->isLive());
    EXPECT_EQ(status_->text(), text(loc("hub.cleaner.cleaning")));
    // The clean rewrites the summary with what is left.
    store.save(CleanerScanSummary{clock.now() - 300, {{raw(CleanerCategory::browserCache), 1'200'000'000}}});
    // Read right after the save with no settling, so the store must publish inside save. One
    // category leaves no rest to fold, hence one segment.
    EXPECT_EQ(t.totalText()->text(), QStringLiteral("1.2 GB"));
    EXPECT_EQ(t.segmentBar()->segments().size(), 1U);

    click(t.card()->openButton());
    EXPECT_EQ(opened, 1);
}

TEST_F(CleanerHubTileTest, NothingFoundOffersToScanAgainAndWhileCleaningChangesNothing) {
    // An empty map is a scan that found nothing, which differs from having no summary. It is saved
    // before the views exist, so they must read the store's current value when built and not only
    // later changes.
    store.save(CleanerScanSummary{clock.now() - 7200, {}});
    render(QStringLiteral("nothing"));
    auto& t = tile();
    EXPECT_EQ(t.content(), CleanerHubTile::Content::nothingFound);
    EXPECT_EQ(t.nothingText()->text(), text(loc("hub.cleaner.nothing")));
    EXPECT_TRUE(t.scanAgainButton()->isVisible());
    EXPECT_EQ(t.scanAgainButton()->title(), text(loc("hub.cleaner.scanAgain")));
    EXPECT_EQ(t.card()->status(), QStringLiteral("Scanned 2 hours ago"));
    EXPECT_EQ(sidebarText(), std::nullopt);

    cleaner.setCleaning(true);
    // The button still passes its click on during a clean. The cleaner is what refuses, and the
    // tile stays as it was.
    click(t.scanAgainButton());
    EXPECT_EQ(cleaner.refusedScans, 1);
    EXPECT_EQ(t.content(), CleanerHubTile::Content::nothingFound);
    cleaner.setCleaning(false);
    click(t.scanAgainButton());
    EXPECT_EQ(t.content(), CleanerHubTile::Content::scanning);
    // A scan that has just begun already shows a figure here, though the empty result before it
    // showed none.
    EXPECT_EQ(sidebarText(), QStringLiteral("0%"));
}

} // namespace
