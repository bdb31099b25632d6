/*
 * Runs the whole map tab over the real model and scanner on a temporary home, with clicks for
 * input and widget state for output. A click changes the view or the model, background work
 * advances when settle is called, and the view then shows the result. Tests therefore check the
 * scanning state between the click and settle, and the finished map after it. Block positions
 * depend on the current folder and window size, so they are looked up anew for each click.
 */
#include "Features/Cleaner/DiskMap/Views/DiskMapView.h"

#include "Core/Localization/LocalizationManager.h"
#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ModuleLayoutMigration.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/ModuleTestSupport.h"
#include "Features/Cleaner/DiskMap/DiskMapModel.h"
#include "Features/Cleaner/DiskMap/Layout/DiskMapPageRules.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapBlocksView.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapDetailPanel.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapListView.h"
#include "Features/Cleaner/Views/CleanerOptionsView.h"
#include "Features/Cleaner/Views/CleanerPageStage.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Support/FileTrees.h"
#include "Support/ViewRendering.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace cleanerpagetest;
using namespace tavrin::testing;

namespace {

// Puts the cache and data folders inside the given home, so that cleanup rules apply to the test's
// own files. This is what makes .cache reviewable in the tests below.
CleanupPlaces placesFor(const fs::path& home) {
    CleanupPlaces places;
    places.home = home;
    places.cacheHome = home / ".cache";
    places.dataHome = home / ".local" / "share";
    return places;
}

// In the widget's own coordinates, which is what QTest expects for a position.
QPoint centreOf(const QWidget* widget) {
    return widget->rect().center();
}

// The map tab over the real model and scanner on the stage's home, shown in
// a host the width of a hub page.
struct DiskMapPage : CleanerPageStage {
    explicit DiskMapPage(const TavrinTheme& theme = TavrinTheme::light()) {
        // The files are written before the model is built and scanned. Videos holds 6 + 1 = 7 MB
        // and is the largest child of home, which several tests rely on.
        seedHome();
        writeBytes(home / "Videos/trip.mkv", 6 * kMB);
        writeBytes(home / "Videos/clips/a.mp4", 1 * kMB);
        setTheme(theme);
        // The last dependency reads the excluded paths from the settings whenever it is called,
        // not once here, so a later exclusion can reach the model.
        model = std::make_unique<DiskMapModel>(
            home.string(), DiskMapCacheStore(dir.path() / "data" / "disk_map.json"),
            DiskMapScanner(walker, 2),
            DiskMapModel::Dependencies{loop, background, clock, workspace, *entries, placesFor(home), nullptr,
                                       [this] { return settings.settings().excludedSearchPaths; }});
        // The view works on the model by reference, so the model has to be created first. The
        // callback only counts requests to review.
        view = new DiskMapView(*model, environment, [this] { ++reviews; });
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(view);
        host.resize(948, 640);
        host.show();
        host.activateWindow();
        settle();
    }

    // Delivers just the pending layout requests before painting. It does not settle the stage, so
    // a scan under way can be pictured as it is.
    QImage render() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return renderWidget(host, host.size());
    }

    // Runs a scan to its end. Tests that look at the scanning state click the button themselves,
    // because settle would carry them past it.
    void scan() {
        QTest::mouseClick(view->scanButton(), Qt::LeftButton, {}, centreOf(view->scanButton()));
        settle();
    }

    // The centre of a child's block, in the coordinates of the blocks view. The name is relative
    // to home. If the path has no block the failure is recorded and the point (0, 0) is returned,
    // so the empty optional is not read.
    QPoint blockCentre(const std::string& name) const {
        const auto rect = view->blocks()->blockRect((home / name).string());
        EXPECT_TRUE(rect.has_value()) << name;
        return rect.value_or(QRectF()).center().toPoint();
    }

    std::unique_ptr<DiskMapModel> model;
    DiskMapView* view = nullptr;
    int reviews = 0;
};

TEST(DiskMapView, FirstScanGoesFromEmptyThroughScanningToTheMap) {
    for (const auto& [theme, appearance] : {std::pair{TavrinTheme::light(), QStringLiteral("light")},
                                            std::pair{TavrinTheme::dark(), QStringLiteral("dark")}}) {
        // A fresh page per theme, so each pass begins without a map and goes through the first
        // scan again.
        DiskMapPage page(theme);
        DiskMapView& view = *page.view;
        EXPECT_TRUE(view.emptyState()->isVisible());
        EXPECT_FALSE(view.scanningState()->isVisible());
        EXPECT_FALSE(view.mapPage()->isVisible());
        EXPECT_FALSE(view.accessNotice()->isVisible());
        saveViewImage(page.render(), QStringLiteral("DiskMapView"), QStringLiteral("empty"), appearance);

        // Clicks without settling, to hold the view in its scanning state for the checks that
        // follow.
        QTest::mouseClick(view.scanButton(), Qt::LeftButton, {}, centreOf(view.scanButton()));
        ASSERT_TRUE(page.model->isScanning().get());
        EXPECT_TRUE(view.scanningState()->isVisible());
        EXPECT_FALSE(view.emptyState()->isVisible());
        // The background work has not been run yet, so the counter still stands at zero.
        EXPECT_EQ(view.entriesWalkedText()->text().toStdString(), "0 items read");
        saveViewImage(page.render(), QStringLiteral("DiskMapView"), QStringLiteral("scanning"), appearance);

        page.settle();
        ASSERT_FALSE(page.model->isScanning().get());
        EXPECT_TRUE(view.mapPage()->isVisible());
        EXPECT_FALSE(view.scanningState()->isVisible());
        // The trail holds just home, the folder the map opens on.
        EXPECT_EQ(page.model->trail()->size(), 1u);
        EXPECT_TRUE(view.blocks()->isVisible());
        // The expected text is formatted from the snapshot's own total, so the check does not
        // depend on how much space the file system gives each file.
        EXPECT_EQ(view.homeSizeText()->text().toStdString(),
                  TavrinByteFormat::string(page.model->snapshot().get()->root.bytes,
                                           LocalizationManager::appLocale()));
        EXPECT_TRUE(view.rescanButton()->isVisible());
        EXPECT_FALSE(view.cancelButton()->isVisible());
        EXPECT_EQ(view.scannedAtText()->text().toStdString(), "Scanned now");
        // The largest child shows in the panel before anything is picked.
        EXPECT_EQ(view.detailPanel()->node().name, "Videos");
        saveViewImage(page.render(), QStringLiteral("DiskMapView"), QStringLiteral("map"), appearance);

        // Segment 1 is the list. Switching swaps the two views within the same page and needs no
        // settle.
        QTest::mouseClick(view.viewPicker()->segmentButton(1), Qt::LeftButton, {},
                          centreOf(view.viewPicker()->segmentButton(1)));
        EXPECT_TRUE(view.showsList());
        EXPECT_TRUE(view.list()->isVisible());
        EXPECT_FALSE(view.blocks()->isVisible());
        saveViewImage(page.render(), QStringLiteral("DiskMapView"), QStringLiteral("list"), appearance);
    }
}

TEST(DiskMapView, WalkCounterIsReadOnlyWhileTheFirstScanIsSeen) {
    DiskMapPage page;
    // Taken before the scan, as other parts of the page may have timers of their own. The test
    // compares counts rather than expecting fixed numbers.
    const auto idle = page.loop.pendingTimerCount();
    QTest::mouseClick(page.view->scanButton(), Qt::LeftButton, {}, centreOf(page.view->scanButton()));
    const auto scanning = page.loop.pendingTimerCount();
    EXPECT_GT(scanning, idle);
    page.host.hide();
    QCoreApplication::processEvents();
    // Exactly one timer goes away while the page is hidden: the one that refreshes the walk
    // counter. Showing the page starts it again.
    EXPECT_EQ(page.loop.pendingTimerCount(), scanning - 1);
    page.host.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(page.loop.pendingTimerCount(), scanning);
    page.settle();
    // The counter's timer ends with the scan, even though the page is still on screen.
    EXPECT_EQ(page.loop.pendingTimerCount(), scanning - 1);
}

TEST(DiskMapView, PanelTakesAThirdOfTheMapAreaWithinItsBounds) {
    DiskMapPage page;
    page.scan();
    for (const int width : {700, 900, 1100}) {
        // The host is 48 pixels wider than the map area, so a width of 900 needs a host of 948.
        page.host.resize(width + 48, 640);
        QCoreApplication::processEvents();
        EXPECT_EQ(page.view->detailPanel()->width(), DiskMapPageRules::panelWidth(width)) << width;
    }
    page.host.resize(948, 640);
    QCoreApplication::processEvents();
    // Back at the usual 948 pixel host the map area is 900 wide. A fixed number here also guards
    // the rule itself, which the loop takes as given.
    EXPECT_EQ(page.view->detailPanel()->width(), 288);
}

// The secondary buttons stand side by side while both fit whole, else one
// above the other; never cut.
TEST(DiskMapView, NarrowPanelStacksItsButtonsRatherThanCuttingThem) {
    DiskMapPage page;
    page.scan();
    DiskMapDetailPanel& panel = *page.view->detailPanel();
    // Ends on 700 again, so that narrowing after a wide layout is covered as well as widening.
    for (const int width : {700, 948, 1100, 700}) {
        page.host.resize(width, 640);
        page.settle();
        // From a file, which has no enter button, to a folder.
        QTest::mouseDClick(page.view->blocks(), Qt::LeftButton, {}, page.blockCentre("Videos"));
        QTest::mouseClick(page.view->crumbs()[0], Qt::LeftButton, {}, centreOf(page.view->crumbs()[0]));
        page.settle();
        QTest::mouseClick(page.view->blocks(), Qt::LeftButton, {}, page.blockCentre(".cache"));
        page.settle();
        ASSERT_EQ(panel.node().name, ".cache");
        const QWidget* enter = panel.enterButton();
        const QWidget* finder = panel.finderButton();
        ASSERT_TRUE(enter->isVisible() && finder->isVisible());
        EXPECT_GE(enter->width(), enter->sizeHint().width()) << width;
        EXPECT_GE(finder->width(), finder->sizeHint().width()) << width;
        const bool sideBySide = enter->y() == finder->y();
        const int both = enter->sizeHint().width() + finder->sizeHint().width() + 8;
        // The buttons share a line exactly when both preferred widths plus the 8 pixel gap fit in
        // the panel's contents less 32 pixels. The check works both ways: stacking with room to
        // spare fails too.
        EXPECT_EQ(sideBySide, both <= panel.contentsRect().width() - 32) << width;
        if (width == 700) {
            saveViewImage(renderWidget(panel, panel.size()), QStringLiteral("DiskMapDetailPanel"),
                          QStringLiteral("narrow"));
        }
    }

    // A page built over a map already scanned, as after a restart, decides
    // before its first layout has run.
    QWidget other;
    auto* column = new QVBoxLayout(&other);
    column->setContentsMargins(0, 0, 0, 0);
    // A second view on the same model finds the finished map at once, with no scan of its own. Its
    // window is declared after the page, so it is destroyed before the model it reads.
    auto* again = new DiskMapView(*page.model, page.environment, [] {});
    column->addWidget(again);
    other.resize(700, 640);
    other.show();
    page.settle();
    const QWidget* enter = again->detailPanel()->enterButton();
    const QWidget* finder = again->detailPanel()->finderButton();
    // Nothing has been picked here; the panel shows Videos, the largest child, which is a folder
    // and so has an enter button.
    ASSERT_TRUE(enter->isVisible());
    // At 700 pixels the buttons must be stacked from the start, without a resize to prompt it.
    EXPECT_NE(enter->y(), finder->y());
    EXPECT_GE(finder->width(), finder->sizeHint().width());
}

TEST(DiskMapView, ClickSelectsDoubleClickEntersBackspaceGoesBack) {
    DiskMapPage page;
    page.scan();
    DiskMapView& view = *page.view;
    DiskMapBlocksView* blocks = view.blocks();

    // The panel shows Videos at this point, so a click on .cache is a plain selection and does not
    // enter it.
    QTest::mouseClick(blocks, Qt::LeftButton, {}, page.blockCentre(".cache"));
    ASSERT_TRUE(view.selected().has_value());
    EXPECT_EQ(view.selected()->name, ".cache");
    EXPECT_EQ(view.detailPanel()->node().name, ".cache");
    EXPECT_EQ(blocks->shownPath(), (page.home / ".cache").string());

    QTest::mouseDClick(blocks, Qt::LeftButton, {}, page.blockCentre("Videos"));
    ASSERT_EQ(page.model->trail()->size(), 2u);
    EXPECT_EQ(page.model->current()->name, "Videos");
    // Entering a folder drops the selection, and the panel falls back to the largest child:
    // trip.mkv with 6 MB against 1 MB in clips.
    EXPECT_FALSE(view.selected().has_value());
    // Two folders on the trail make three widgets: Home at 0, the current folder at 2 and one
    // between them. The current folder is disabled because it leads nowhere new.
    ASSERT_EQ(view.crumbs().size(), 3u);
    EXPECT_EQ(qobject_cast<TavrinTextButton*>(view.crumbs()[0])->title().toStdString(), "Home");
    EXPECT_FALSE(view.crumbs()[2]->isEnabled());
    EXPECT_EQ(view.detailPanel()->node().name, "trip.mkv");

    blocks->setFocus();
    QTest::keyClick(blocks, Qt::Key_Backspace);
    // Backspace moves up one folder, so from Videos the trail shrinks from two entries to one.
    ASSERT_EQ(page.model->trail()->size(), 1u);
    EXPECT_EQ(view.crumbs().size(), 1u);

    // A click on the folder the panel already shows opens it.
    QTest::mouseClick(blocks, Qt::LeftButton, {}, page.blockCentre("Videos"));
    // A single click is enough here. Nothing is selected, but the panel already shows Videos by
    // default, and that is what decides.
    EXPECT_EQ(page.model->current()->name, "Videos");
    QTest::mouseClick(view.crumbs()[0], Qt::LeftButton, {}, centreOf(view.crumbs()[0]));
    EXPECT_EQ(page.model->trail()->size(), 1u);
}

TEST(DiskMapView, DetailPanelReviewsAndRevealsAndTheFooterForgets) {
    DiskMapPage page;
    page.scan();
    DiskMapView& view = *page.view;
    QTest::mouseClick(view.blocks(), Qt::LeftButton, {}, page.blockCentre(".cache"));
    DiskMapDetailPanel& panel = *view.detailPanel();
    ASSERT_EQ(panel.node().name, ".cache");
    // noteText is null when a node has no note, so it has to be tested before use. The buttons
    // exist either way and are only shown or hidden.
    ASSERT_NE(panel.noteText(), nullptr);
    EXPECT_TRUE(panel.reviewButton()->isVisible());
    EXPECT_TRUE(panel.enterButton()->isVisible());
    // One row for each of the two caches inside .cache.
    EXPECT_EQ(panel.largestRows().size(), 2u);
    saveViewImage(renderWidget(panel, QSize(288, 560)), QStringLiteral("DiskMapDetailPanel"),
                  QStringLiteral("folder-reviewable"));

    QTest::mouseClick(panel.reviewButton(), Qt::LeftButton, {}, centreOf(panel.reviewButton()));
    // The panel only passes the request on through the callback given to the view; the count shows
    // it fired once.
    EXPECT_EQ(page.reviews, 1);
    QTest::mouseClick(panel.finderButton(), Qt::LeftButton, {}, centreOf(panel.finderButton()));
    // Stops the test if nothing was recorded, since back on an empty vector is undefined.
    ASSERT_FALSE(page.workspace.actions.empty());
    EXPECT_EQ(page.workspace.actions.back(), "reveal " + (page.home / ".cache").string());

    // A file: nothing to enter, nothing largest, no note.
    QTest::mouseDClick(view.blocks(), Qt::LeftButton, {}, page.blockCentre("Videos"));
    ASSERT_EQ(page.view->detailPanel()->node().name, "trip.mkv");
    EXPECT_FALSE(panel.enterButton()->isVisible());
    EXPECT_TRUE(panel.largestRows().empty());
    EXPECT_EQ(panel.noteText(), nullptr);
    EXPECT_FALSE(panel.reviewButton()->isVisible());
    ASSERT_NE(panel.modifiedText(), nullptr);

    QTest::mouseClick(view.forgetButton(), Qt::LeftButton, {}, centreOf(view.forgetButton()));
    // The view empties at once, while the stored map is checked only after settle has let pending
    // work finish.
    EXPECT_TRUE(view.emptyState()->isVisible());
    page.settle();
    EXPECT_FALSE(fs::exists(page.dir.path() / "data" / "disk_map.json"));
}

// A folder excluded in the options tab is no longer offered for review
// once the map tab is shown again.
TEST(DiskMapView, AFolderExcludedInTheOptionsTabIsNoLongerReviewable) {
    DiskMapPage page;
    page.scan();
    DiskMapView& view = *page.view;
    QTest::mouseClick(view.blocks(), Qt::LeftButton, {}, page.blockCentre(".cache"));
    DiskMapDetailPanel& panel = *view.detailPanel();
    ASSERT_NE(panel.noteText(), nullptr);
    // A copy of the text, because the label may be refilled or replaced when the page is shown
    // again.
    const QString before = panel.noteText()->text();

    // Over on the options tab, the user excludes one of the two caches.
    page.host.hide();
    Journal journal;
    ModuleRegistry registry(
        std::make_shared<InMemoryModuleLayoutStore>(layoutWithActive({TavrinModuleID::cleaner})),
        [] { return ModuleLayoutMigration::newUserLayout(); });
    QWidget optionsTab;
    auto* options = new CleanerOptionsView(
        page.settings, registry, nullptr,
        [&](QWidget*) { return std::optional(std::vector<fs::path>{page.home / ".cache/some-app"}); },
        &optionsTab);
    optionsTab.resize(800, 600);
    optionsTab.show();
    QCoreApplication::processEvents();
    // This writes to the page's own settings, the same ones the model's excluded paths are read
    // from.
    QTest::mouseClick(options->excludeButton(), Qt::LeftButton, {}, centreOf(options->excludeButton()));
    optionsTab.hide();
    page.host.show();
    page.settle();
    // The selection survives the change of tab, so the note compared below is still the one for
    // .cache.
    ASSERT_EQ(panel.node().name, ".cache");
    ASSERT_NE(panel.noteText(), nullptr);
    // With some-app excluded, only the blob in the other cache still counts, measured by the space
    // it takes on disk.
    const auto left = page.model->reviewableBytes(panel.node());
    EXPECT_EQ(left,
              allocatedBytesOf(page.home / ".cache/mozilla/firefox/profile.default/cache2/entries/blob"));
    // Checks the label as well as the model: the note must differ from before and name the new
    // amount.
    EXPECT_NE(panel.noteText()->text(), before);
    EXPECT_TRUE(panel.noteText()->text().contains(
        QString::fromStdString(TavrinByteFormat::string(left, LocalizationManager::appLocale()))));
}

TEST(DiskMapView, RescanKeepsTheMapAndDimsOnlyTheBlocks) {
    DiskMapPage page;
    page.scan();
    DiskMapView& view = *page.view;
    // No settle after the click, so the checks up to the next settle see the second scan still
    // running.
    QTest::mouseClick(view.rescanButton(), Qt::LeftButton, {}, centreOf(view.rescanButton()));
    ASSERT_TRUE(page.model->isScanning().get());
    // A first scan replaces the page with the scanning state; a later one leaves the old map up
    // and offers cancel in place of rescan.
    EXPECT_TRUE(view.mapPage()->isVisible());
    EXPECT_FALSE(view.scanningState()->isVisible());
    EXPECT_TRUE(view.progressBar()->isVisible());
    EXPECT_TRUE(view.cancelButton()->isVisible());
    EXPECT_FALSE(view.rescanButton()->isVisible());
    // The dimming is a graphics effect set on the blocks alone. It must be removed again when the
    // scan ends, which the null check below confirms.
    EXPECT_NE(view.blocks()->graphicsEffect(), nullptr);
    // While a scan runs the model refuses to move: the crumbs stay.
    QTest::mouseDClick(view.blocks(), Qt::LeftButton, {}, page.blockCentre("Videos"));
    EXPECT_EQ(page.model->trail()->size(), 1u);
    page.settle();
    EXPECT_EQ(view.blocks()->graphicsEffect(), nullptr);
    EXPECT_TRUE(view.rescanButton()->isVisible());
}

TEST(DiskMapView, NarrowTopBarShowsTheCompactControls) {
    DiskMapPage page;
    page.scan();
    DiskMapView& view = *page.view;
    EXPECT_TRUE(view.fullControls()->isVisible());
    EXPECT_FALSE(view.compactControls()->isVisible());
    page.host.resize(560, 640);
    QCoreApplication::processEvents();
    // Stops here if the switch did not happen, since the compact button is clicked next.
    ASSERT_TRUE(view.compactControls()->isVisible());
    EXPECT_FALSE(view.fullControls()->isVisible());
    TavrinIconButton* rescan = view.compactRescanButton();
    QTest::mouseClick(rescan, Qt::LeftButton, {}, centreOf(rescan));
    // The compact button starts the same scan as the full one; only the controls differ.
    EXPECT_TRUE(page.model->isScanning().get());
    page.settle();
    page.host.resize(948, 640);
    QCoreApplication::processEvents();
    // The switch works in both directions: widening the window brings the full controls back.
    EXPECT_TRUE(view.fullControls()->isVisible());
}

TEST(DiskMapView, CancellingTheFirstScanReturnsToTheEmptyState) {
    DiskMapPage page;
    QTest::mouseClick(page.view->scanButton(), Qt::LeftButton, {}, centreOf(page.view->scanButton()));
    ASSERT_TRUE(page.view->scanningState()->isVisible());
    // The cancel button is found by type within the scanning state, so a second button of that
    // type there would make the search ambiguous. The count guards against that and against
    // reading the front of an empty list.
    auto buttons = page.view->scanningState()->findChildren<TavrinSecondaryButton*>();
    ASSERT_EQ(buttons.size(), 1);
    QTest::mouseClick(buttons.front(), Qt::LeftButton, {}, centreOf(buttons.front()));
    page.settle();
    EXPECT_FALSE(page.model->isScanning().get());
    // No earlier map exists to fall back on, so the view returns to where it started.
    EXPECT_TRUE(page.view->emptyState()->isVisible());
}

TEST(DiskMapView, NoticeStandsAboveTheContentWhileAccessIsMissing) {
    DiskMapPage page;
    // Changing the permission is followed by hiding and showing the page, because the view checks
    // access when it is shown.
    page.permissions.setFullDiskAccess(false);
    page.host.hide();
    page.host.show();
    page.settle();
    EXPECT_TRUE(page.view->accessNotice()->isVisible());
    // The notice is added to the page and does not replace its content, so the empty state stays
    // visible with it.
    EXPECT_TRUE(page.view->emptyState()->isVisible());
    page.permissions.setFullDiskAccess(true);
    page.host.hide();
    page.host.show();
    page.settle();
    // Once access is granted, showing the page again is enough to take the notice away.
    EXPECT_FALSE(page.view->accessNotice()->isVisible());
}

} // namespace
