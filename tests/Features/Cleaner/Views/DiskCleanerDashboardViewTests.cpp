/*
 * Checks the cleaner's summary in the notch, which shows one of four bodies: a prompt, a running
 * scan, nothing to clean, or the finds with their largest categories. The tests set items on the
 * fake service and read the view straight after, as it follows the service without the loop being
 * run. One view is made on first use and kept for the whole test, so later changes reach a view
 * already built. Where positions or pixels matter, a render lays the host out first and returns
 * its image.
 */
#include "Features/Cleaner/Views/DiskCleanerDashboardView.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Views/CleanerViewStage.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Support/ViewRendering.h"

#include <QAccessible>
#include <gtest/gtest.h>
#include <limits>

using namespace cleanerviewtest;
using namespace tavrin::testing;

namespace {

// Every position checked below follows from this size: the card starts at 164, so it is 488 - 164
// = 324 wide.
constexpr QSize kBody{488, 118};

// The host is never shown by the fixture, so the tests ask isHidden or isVisibleTo, which do not
// depend on the window being up.
class DiskCleanerDashboardViewTest : public ::testing::Test, protected CleanerViewStage {
protected:
    // The flag counts on the first call only; later calls return the same view and ignore it. To
    // change it afterwards, use the view's own setter.
    DiskCleanerDashboardView& view(bool hasScanned = false) {
        if (view_ == nullptr) {
            view_ = new DiskCleanerDashboardView(cleaner, hasScanned, &host);
            host.resize(kBody);
            view_->setGeometry(QRect(QPoint(0, 0), kBody));
        }
        return *view_;
    }
    QImage render(const QString& state) {
        // Makes the view if the test has not asked for it yet, or the host would be drawn empty.
        view();
        settle();
        QImage image = renderWidget(host, kBody);
        saveViewImage(image, QStringLiteral("DiskCleanerDashboardView"), state);
        return image;
    }
    QStringList rowTitles() {
        QStringList titles;
        for (std::size_t i = 0; i < view().shownRowCount(); ++i) {
            titles << view().row(i)->title()->text();
        }
        return titles;
    }

    // Not deleted here: the host is its parent and takes it along. The host is the last member of
    // the stage and so the first destroyed, which keeps the service alive for as long as the view.
    DiskCleanerDashboardView* view_ = nullptr;
};

TEST_F(DiskCleanerDashboardViewTest, FiveCategoriesShowTheThreeLargestAndCountTheRest) {
    // Sizes are added up per category before ranking: browser caches make 700 + 500 = 1200 million
    // and pass the user caches' 850, though the largest single item is a user cache. Package
    // caches follow with 640, while the Trash with 120 and the downloads with 20 + 15 = 35 are
    // left to the last line.
    cleaner.setItems({
        item(CleanerCategory::browserCache, 700'000'000),
        item(CleanerCategory::userCaches, 850'000'000),
        item(CleanerCategory::browserCache, 500'000'000),
        item(CleanerCategory::packageCaches, 640'000'000),
        item(CleanerCategory::systemTrash, 120'000'000),
        item(CleanerCategory::incompleteDownloads, 20'000'000),
        item(CleanerCategory::incompleteDownloads, 15'000'000),
    });
    const QImage image = render(QStringLiteral("found-3of5"));
    auto& v = view();
    ASSERT_EQ(v.body(), DiskCleanerDashboardView::Body::summary);
    EXPECT_FALSE(v.summaryView()->isHidden());
    EXPECT_EQ(v.foundCaption()->text(), text(loc("cleaner.zodiz.found")));
    // Every category counts in the total, the two the card leaves out too.
    EXPECT_EQ(v.totalText()->text(), text(CleanerItem::format(2'845'000'000)));
    EXPECT_EQ(v.countsText()->text(), QStringLiteral("7 items \u00B7 5 categories"));
    EXPECT_EQ(rowTitles(),
              (QStringList{text(CleanerCategories::localizedTitle(CleanerCategory::browserCache)),
                           text(CleanerCategories::localizedTitle(CleanerCategory::userCaches)),
                           text(CleanerCategories::localizedTitle(CleanerCategory::packageCaches))}));
    EXPECT_EQ(v.row(0)->bytes()->text(), text(CleanerItem::format(1'200'000'000)));
    EXPECT_EQ(v.row(0)->icon()->systemName(), QStringLiteral("safari.fill"));
    // Two between the three rows and a third above the line that counts the rest.
    EXPECT_EQ(v.shownDividerCount(), 3);
    EXPECT_TRUE(v.moreCategoriesText()->isVisibleTo(v.categoryCard()));
    // 5 categories less the 3 shown.
    EXPECT_EQ(v.moreCategoriesText()->text(), QStringLiteral("2 more categories"));
    EXPECT_EQ(v.reviewHint()->text(), text(loc("cleaner.zodiz.reviewHint")));

    // Laid out as a user sees it: the left column 150 wide, the card beside
    // it 14 apart, its rows 30 high, every text whole.
    EXPECT_EQ(v.categoryCard()->x(), 164);
    // The card takes all the width that the left column and the gap leave.
    EXPECT_EQ(v.categoryCard()->width(), kBody.width() - 164);
    EXPECT_EQ(v.row(0)->height(), 30);
    // QRect's bottom() is the last row inside, so 117 is the lowest a card may reach in a body 118
    // high.
    EXPECT_LE(v.categoryCard()->geometry().bottom(), kBody.height() - 1);
    EXPECT_LE(v.totalText()->naturalWidth(), v.totalText()->width());
    // Broken into lines at its present width, the title gives one line equal to the full text, so
    // it is neither wrapped nor cut.
    EXPECT_EQ(v.row(0)->title()->lines(v.row(0)->title()->width()), QStringList{v.row(0)->title()->text()});

    const TavrinTheme theme = TavrinTheme::dark();
    EXPECT_EQ(v.totalText()->color(), theme.textPrimary());
    EXPECT_EQ(v.countsText()->color(), theme.textSecondary());
    EXPECT_EQ(v.reviewHint()->color(), theme.textTertiary());
    EXPECT_EQ(v.moreCategoriesText()->color(), theme.textTertiary());
    EXPECT_EQ(v.row(0)->title()->color(), theme.textPrimary());
    EXPECT_EQ(v.row(0)->bytes()->color(), theme.textSecondary());
    // The card's ground between the icon and the title is the card fill
    // over the notch.
    const QPoint inCard = v.categoryCard()->mapTo(&host, QPoint(4, 15));
    const QColor cardOverNotch = colorAt(image, inCard);
    // At x 158 the point lies in the gap between the left column, which ends at 150, and the card,
    // which starts at 164, so nothing but the notch is painted there.
    const QColor notch = colorAt(image, QPoint(158, 60));
    EXPECT_TRUE(colorsClose(notch, toQColor(theme.surfaceZodiz()))) << notch.name().toStdString();
    // The card fill is only slightly different from the notch, hence the narrow tolerance of 2.
    EXPECT_FALSE(colorsClose(cardOverNotch, notch, 2)) << cardOverNotch.name().toStdString();

    // One element per row, reading its title and bytes.
    auto* row = QAccessible::queryAccessibleInterface(v.row(1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(QAccessible::Name),
              v.row(1)->title()->text() + QStringLiteral(", ") + text(CleanerItem::format(850'000'000)));
    // With child elements a screen reader could read the title and the bytes a second time.
    EXPECT_EQ(row->childCount(), 0);
}

TEST_F(DiskCleanerDashboardViewTest, TheCardGrowsWithTheCategoriesUpToThree) {
    struct Case {
        std::vector<CleanerCategory> categories;
        std::size_t rows;
        int dividers;
        QString counts;
        // Empty where the line about further categories must stay hidden.
        std::optional<QString> more;
    };
    const std::vector<Case> cases{
        {{CleanerCategory::userLogs}, 1, 0, QStringLiteral("1 item \u00B7 1 category"), std::nullopt},
        {{CleanerCategory::userLogs, CleanerCategory::diskImages, CleanerCategory::largeFiles},
         3,
         2,
         QStringLiteral("3 items \u00B7 3 categories"),
         std::nullopt},
        {{CleanerCategory::userLogs, CleanerCategory::diskImages, CleanerCategory::largeFiles,
          CleanerCategory::systemTrash},
         3,
         3,
         QStringLiteral("4 items \u00B7 4 categories"),
         QStringLiteral("1 more category")},
    };
    // Made before the first case, so each case updates a living view, and rows and dividers have
    // to appear as the categories grow.
    view();
    for (const auto& c : cases) {
        std::vector<CleanerItem> items;
        std::int64_t bytes = 4'000'000;
        for (const auto category : c.categories) {
            items.push_back(item(category, bytes));
            // Each category gets a million less than the one before, from 4 million down to 1
            // million for the fourth, so no two tie and none is empty.
            bytes -= 1'000'000;
        }
        cleaner.setItems(items);
        SCOPED_TRACE(c.counts.toStdString());
        EXPECT_EQ(view().shownRowCount(), c.rows);
        // Three categories need 2 dividers; a fourth adds no row, but its closing line brings one
        // more.
        EXPECT_EQ(view().shownDividerCount(), c.dividers);
        EXPECT_EQ(view().countsText()->text(), c.counts);
        EXPECT_EQ(view().moreCategoriesText()->isVisibleTo(view().categoryCard()), c.more.has_value());
        if (c.more) {
            EXPECT_EQ(view().moreCategoriesText()->text(), *c.more);
        }
    }
}

TEST_F(DiskCleanerDashboardViewTest, ALongTotalShrinksBeforeItIsCut) {
    // The largest size the type can hold gives a total too long for the left column at full size.
    cleaner.setItems({item(CleanerCategory::largeFiles, std::numeric_limits<std::int64_t>::max())});
    render(QStringLiteral("found-long"));
    auto* total = view().totalText();
    // The column keeps its 150; the text has to give way, not the layout.
    EXPECT_EQ(total->width(), 150);
    EXPECT_LT(total->textStyle().size, TavrinTextStyle::metricLarge.size);
    // Shrinking stops at 0.8 of the full size.
    EXPECT_GE(total->textStyle().size, TavrinTextStyle::metricLarge.size * 0.8);
    EXPECT_EQ(total->lines(total->width()).size(), 1);

    // A short one goes back to its full size.
    cleaner.setItems({item(CleanerCategory::largeFiles, 5'000'000)});
    // The size is worked out anew for each total, so an earlier long one leaves no trace.
    EXPECT_EQ(total->textStyle(), TavrinTextStyle::metricLarge);
}

TEST_F(DiskCleanerDashboardViewTest, AScanReplacesTheResultsAndTheFlagPicksTheEmptyState) {
    // The first call in this test, so the flag is taken.
    auto& v = view(false);
    EXPECT_EQ(v.body(), DiskCleanerDashboardView::Body::prompt);
    EXPECT_EQ(v.emptyState()->titleBlock()->text(), text(loc("cleaner.smartClean")));
    EXPECT_EQ(v.emptyState()->messageBlock()->text(), text(loc("cleaner.scanPromptSub")));
    v.setHasScannedAtLeastOnce(true);
    // With no items the flag alone decides between inviting a first scan and reporting that
    // nothing was found.
    EXPECT_EQ(v.body(), DiskCleanerDashboardView::Body::nothingToClean);
    EXPECT_EQ(v.emptyState()->titleBlock()->text(), text(loc("cleaner.optimizedStorage")));

    cleaner.setItems({item(CleanerCategory::userCaches, 5'000'000)});
    EXPECT_EQ(v.body(), DiskCleanerDashboardView::Body::summary);
    // Gone and not just hidden while there are finds, so it has to be asked for again after each
    // change of body.
    EXPECT_EQ(v.emptyState(), nullptr);
    // A new scan hides the earlier results until it ends.
    cleaner.scanForCleanableItems();
    // The fake keeps the scan open until finishScan, which leaves time to look at this state.
    EXPECT_EQ(v.body(), DiskCleanerDashboardView::Body::scanning);
    EXPECT_TRUE(v.summaryView()->isHidden());
    EXPECT_EQ(v.emptyState()->titleBlock()->text(), text(loc("cleaner.scanningStorage")));
    ASSERT_NE(v.emptyState()->action(), nullptr);
    cleaner.finishScan({item(CleanerCategory::userLogs, 9'000'000)});
    EXPECT_EQ(v.body(), DiskCleanerDashboardView::Body::summary);
    // 9 million and not 14: the new finds replace the earlier 5 million and are not added to them.
    EXPECT_EQ(v.totalText()->text(), text(CleanerItem::format(9'000'000)));
}

TEST_F(DiskCleanerDashboardViewTest, UnderIncreasedContrastTheHintAndTheOutlineStrengthen) {
    TavrinTheme theme = TavrinTheme::dark();
    theme.increaseContrast = true;
    // Replaces the theme set by the stage, before the view is made.
    ViewEnvironment::setTheme(&host, theme);
    cleaner.setItems({item(CleanerCategory::userCaches, 5'000'000)});
    auto& v = view();
    EXPECT_EQ(v.reviewHint()->color(), theme.textSecondary());
    // The secondary colour is the same with and without the contrast, so the hint grows stronger
    // by taking another colour of the theme.
    EXPECT_EQ(v.reviewHint()->color(), TavrinTheme::dark().textSecondary());
    // The outline's colour decides its pixels at the card's top edge.
    const QImage strong = render(QStringLiteral("found-contrast"));
    ViewEnvironment::setTheme(&host, TavrinTheme::dark());
    // The view follows a theme changed on its host without being rebuilt.
    EXPECT_EQ(v.reviewHint()->color(), TavrinTheme::dark().textTertiary());
    const QImage plain = renderWidget(host, kBody);
    // Halfway along the card's first row of pixels, where the outline runs.
    const QPoint edge = v.categoryCard()->mapTo(&host, QPoint(v.categoryCard()->width() / 2, 0));
    EXPECT_FALSE(colorsClose(colorAt(strong, edge), colorAt(plain, edge), 2));
}

} // namespace
