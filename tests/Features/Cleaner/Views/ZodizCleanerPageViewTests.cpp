/*
 * Drives the cleaner page through real clicks and a fake service, and checks what its buttons and
 * dashboard show for each state. The fixture builds one page on the stage's host window. A test
 * then clicks a button or changes the fake's published values, and reads the result back from the
 * page. Scans begin at once in the fake and end when a test calls finishScan or cancelScan, so the
 * scanning state can be examined for as long as needed. The page has to exist before the fake
 * changes if a test is to see it react to the change.
 */
#include "Features/Cleaner/Views/ZodizCleanerPageView.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Views/CleanerViewStage.h"
#include "Features/Cleaner/Views/DiskCleanerDashboardView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/Views/FrameClock.h"
#include "Support/ViewRendering.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace cleanerviewtest;
using namespace tavrin::testing;

namespace {

// The page area of the default open notch: 520 wide less the side
// paddings, 220 high less the header and paddings.
constexpr QSize kPage{488, 154};

// GoogleTest builds a new fixture for each test, so the fake's counters, the opened count and the
// page all start afresh.
class ZodizCleanerPageViewTest : public ::testing::Test, protected CleanerViewStage {
protected:
    // Builds the page on the first call and returns the same one afterwards. The size counts on
    // that first call alone, which is why a test wanting another width must pass it before
    // anything else asks for the page.
    ZodizCleanerPageView& page(QSize size = kPage) {
        if (page_ == nullptr) {
            page_ = new ZodizCleanerPageView(
                cleaner, [this] { ++opened; }, &host);
            host.resize(size);
            page_->setGeometry(QRect(QPoint(0, 0), size));
            host.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        }
        return *page_;
    }
    // With no page built yet, page().size() builds it here at the default size, as the first test
    // relies on.
    QImage render(const QString& state) {
        settle();
        QImage image = renderWidget(host, page().size());
        saveViewImage(image, QStringLiteral("ZodizCleanerPageView"), state);
        return image;
    }
    // Qt does not deliver mouse clicks to a disabled widget's handlers, so the tests also click
    // disabled buttons to show that nothing follows.
    static void click(QWidget* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    DiskCleanerDashboardView::Body body() { return page().dashboard()->body(); }
    QString emptyTitle() { return page().dashboard()->emptyState()->titleBlock()->text(); }

    // Counts calls of the callback handed to the page. The review button and the open window
    // button both end up here.
    int opened = 0;
    ZodizCleanerPageView* page_ = nullptr;
};

TEST_F(ZodizCleanerPageViewTest, AFirstScanThatFindsNothingSaysSoRatherThanAskingAgain) {
    render(QStringLiteral("prompt"));
    auto& p = page();
    EXPECT_EQ(p.size(), kPage);
    EXPECT_EQ(p.buttonRow()->height(), 28);
    EXPECT_TRUE(p.showsTitles());
    EXPECT_EQ(p.scanButton()->title(), text(loc("cleaner.page.scanNow")));
    EXPECT_EQ(p.scanButton()->height(), 26);
    EXPECT_TRUE(p.scanButton()->isEnabled());
    EXPECT_TRUE(p.reviewButton()->isHidden());
    EXPECT_EQ(p.openWindowButton()->title(), text(loc("cleaner.openWindow")));
    // The buttons sit at the trailing edge, the last one flush with it.
    EXPECT_EQ(p.openWindowButton()->geometry().right(), kPage.width() - 1);
    // QRect::right() is the last pixel inside, so adding 1 gives the first pixel after the scan
    // button, and 6 more is the gap. For the last button, flush means 488 - 1 = 487.
    EXPECT_EQ(p.scanButton()->geometry().right() + 1 + 6, p.openWindowButton()->x());
    EXPECT_EQ(p.dashboard()->y(), 28 + 8);
    EXPECT_EQ(body(), DiskCleanerDashboardView::Body::prompt);
    EXPECT_EQ(emptyTitle(), text(loc("cleaner.smartClean")));

    click(p.scanButton());
    EXPECT_EQ(cleaner.scanRequests, 1);
    // The flag goes on as the scan is accepted, before its outcome is known. The next test shows
    // it going off again when the scan is cancelled.
    EXPECT_TRUE(p.hasScannedAtLeastOnce());
    render(QStringLiteral("scanning"));
    EXPECT_EQ(p.scanButton()->title(), text(loc("cleaner.page.stage.scanning")));
    EXPECT_FALSE(p.scanButton()->isEnabled());
    EXPECT_EQ(body(), DiskCleanerDashboardView::Body::scanning);
    EXPECT_EQ(emptyTitle(), text(loc("cleaner.scanningStorage")));
    // The spinner turns while it is seen, and only then.
    auto* spinner = p.dashboard()->emptyState()->action();
    // This pointer is read again after the scan has ended, so the test counts on the spinner being
    // hidden then, not destroyed.
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_GT(loop.pendingTimerCount(), 0U);
    host.hide();
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_GT(loop.pendingTimerCount(), 0U);
    // A scan cannot be asked for twice from here.
    click(p.scanButton());
    // The fake counts a request before it decides to refuse it, so a count still at 1 shows that
    // the click stopped at the disabled button.
    EXPECT_EQ(cleaner.scanRequests, 1);

    cleaner.finishScan({});
    render(QStringLiteral("nothing"));
    EXPECT_TRUE(p.hasScannedAtLeastOnce());
    // There are no items and no scan running, just as in the prompt state. The flag of a completed
    // scan is what tells the two apart.
    EXPECT_EQ(body(), DiskCleanerDashboardView::Body::nothingToClean);
    EXPECT_EQ(emptyTitle(), text(loc("cleaner.optimizedStorage")));
    EXPECT_EQ(p.scanButton()->title(), text(loc("cleaner.page.scanNow")));
    EXPECT_TRUE(p.scanButton()->isEnabled());
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

TEST_F(ZodizCleanerPageViewTest, AScanThatDoesNotRunToItsEndLeavesThePrompt) {
    auto& p = page();
    click(p.scanButton());
    EXPECT_EQ(body(), DiskCleanerDashboardView::Body::scanning);
    // Cancelled from the hub window.
    cleaner.cancelScan();
    // The fake calls the page's callback with false, which takes back the flag set at the click.
    EXPECT_FALSE(p.hasScannedAtLeastOnce());
    EXPECT_EQ(body(), DiskCleanerDashboardView::Body::prompt);

    // Refused by the service because a clean runs: the button is disabled,
    // so only a scan the service refuses for its own reasons gets here.
    cleaner.setCleaning(true);
    EXPECT_FALSE(p.scanButton()->isEnabled());
    click(p.scanButton());
    // A request refused by the service would have raised this to 2.
    EXPECT_EQ(cleaner.scanRequests, 1);
    EXPECT_EQ(body(), DiskCleanerDashboardView::Body::prompt);
}

TEST_F(ZodizCleanerPageViewTest, ResultsFromAnyScanBringTheSummaryAndTheReviewButton) {
    auto& p = page();
    // Found by a scan the hub window started: the page's own flag is still off.
    cleaner.setItems(
        {item(CleanerCategory::browserCache, 1'200'000'000), item(CleanerCategory::userCaches, 850'000'000),
         item(CleanerCategory::packageCaches, 640'000'000), item(CleanerCategory::systemTrash, 120'000'000),
         item(CleanerCategory::incompleteDownloads, 35'000'000)});
    render(QStringLiteral("found"));
    // The summary below comes from the published items alone, without a scan of the page's own.
    EXPECT_FALSE(p.hasScannedAtLeastOnce());
    EXPECT_EQ(body(), DiskCleanerDashboardView::Body::summary);
    EXPECT_TRUE(p.openWindowButton()->isHidden());
    // Fatal on failure, because the button is clicked further down.
    ASSERT_FALSE(p.reviewButton()->isHidden());
    EXPECT_EQ(p.reviewButton()->title(), text(loc("cleaner.zodiz.review")));
    EXPECT_EQ(p.reviewButton()->geometry().right(), kPage.width() - 1);
    click(p.reviewButton());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(cleaner.scanRequests, 0);

    // While a clean runs the results stay, and so does the review button.
    cleaner.setCleaning(true);
    EXPECT_FALSE(p.scanButton()->isEnabled());
    EXPECT_FALSE(p.reviewButton()->isHidden());
    EXPECT_EQ(body(), DiskCleanerDashboardView::Body::summary);
    cleaner.setItems({});
    EXPECT_TRUE(p.reviewButton()->isHidden());
    EXPECT_FALSE(p.openWindowButton()->isHidden());
    // Needed before the scan below: the fake refuses one while cleaning is on.
    cleaner.setCleaning(false);

    // A new scan hides the earlier results and offers the window again.
    cleaner.setItems({item(CleanerCategory::userLogs, 3'000'000)});
    // Starting a scan leaves the fake's earlier item in place, so it is the scanning state that
    // hides the review button here, not an empty list.
    cleaner.scanForCleanableItems();
    EXPECT_EQ(body(), DiskCleanerDashboardView::Body::scanning);
    EXPECT_TRUE(p.reviewButton()->isHidden());
    click(p.openWindowButton());
    EXPECT_EQ(opened, 2);
}

TEST_F(ZodizCleanerPageViewTest, ANarrowNotchShowsIconsButKeepsTheReviewTitle) {
    auto& p = page(QSize(200, 154));
    render(QStringLiteral("narrow"));
    EXPECT_FALSE(p.showsTitles());
    EXPECT_EQ(p.scanButton()->title(), std::nullopt);
    EXPECT_EQ(p.openWindowButton()->title(), std::nullopt);
    // The icon alone still says what it does.
    EXPECT_EQ(p.openWindowButton()->toolTip(), text(loc("cleaner.openWindow")));
    EXPECT_EQ(p.openWindowButton()->accessibleName(), text(loc("cleaner.openWindow")));
    // The row must be able to shrink to the page's 200 pixels, or its buttons would be cut off.
    EXPECT_LE(p.buttonRow()->minimumSizeHint().width(), 200);
    click(p.openWindowButton());
    EXPECT_EQ(opened, 1);
    click(p.scanButton());
    EXPECT_EQ(cleaner.scanRequests, 1);
    cleaner.finishScan({item(CleanerCategory::userCaches, 5'000'000)});
    EXPECT_EQ(p.reviewButton()->title(), text(loc("cleaner.zodiz.review")));

    // Widened, the titles come back.
    host.resize(kPage);
    // The fixture placed the page by hand with setGeometry, so the page is resized by hand along
    // with the host.
    p.resize(kPage);
    settle();
    EXPECT_TRUE(p.showsTitles());
    EXPECT_EQ(p.scanButton()->title(), text(loc("cleaner.page.scanNow")));
}

// The fake keeps the page's callback until the scan ends. Cancelling first publishes that scanning
// is over and then calls that callback, so neither step may touch the deleted page. The test
// passes by getting through this without a crash.
TEST_F(ZodizCleanerPageViewTest, AScanOutlivesItsPage) {
    page();
    click(page().scanButton());
    delete page_;
    // Keeps page() from handing out the deleted page.
    page_ = nullptr;
    // Its end reaches no page that is gone.
    cleaner.cancelScan();
    EXPECT_FALSE(cleaner.isScanning().get());
}

} // namespace
