/*
 * Checks the card that shows one reading as caption, badge, value, unit, detail line and progress
 * bar. Each test builds a card through the fixture's card(), then reads its child views, after a
 * render where layout matters. New readings go in through setReading(), and the bar's motion runs
 * on a manual clock that moves only when a test advances the loop. The badge shows the rounded
 * percentage as given, while the bar's fill stays within its width.
 */
#include "Features/Monitor/ViewModels/MonitorTexts.h"
#include "Features/Monitor/Views/MetricGaugeCardView.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace tavrin::testing;

namespace {

class MetricGaugeCardViewTest : public ::testing::Test {
protected:
    MetricGaugeCardViewTest() {
        qtTestApp();
        ViewEnvironment::setTheme(&host, theme);
    }

    // The card is a child of host, which deletes it, so tests keep a bare pointer. No layout
    // manages it, hence the explicit size: 160 wide and as tall as its size hint.
    MetricGaugeCardView* card(const QString& value, const QString& unit, double percentage, MetricLevel level,
                              const QString& detail = QStringLiteral("of 16.0 GB")) {
        auto* made = new MetricGaugeCardView(QStringLiteral("memorychip"), QStringLiteral("Memory"), value,
                                             unit, detail, percentage, level, &host);
        made->resize(160, made->sizeHint().height());
        return made;
    }

    // Members are built in the order of declaration, and a QWidget needs a QApplication first, so
    // this must stay above host. Likewise loop takes the address of clock, and timing takes both.
    QApplication& app = qtTestApp();
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    MonitorTexts texts;
    QWidget host;
    const TavrinTheme& theme = TavrinTheme::dark();
};

TEST_F(MetricGaugeCardViewTest, ShowsItsReadingWithBadgeAndBar) {
    auto* view = card(QStringLiteral("6.8"), QStringLiteral("GB"), 42.4, MetricLevel::normal);
    const QImage image = renderWidget(*view, view->size());
    saveViewImage(image, QStringLiteral("MetricGaugeCardView"), QStringLiteral("normal"));
    EXPECT_EQ(view->caption()->text(), QStringLiteral("Memory"));
    EXPECT_EQ(view->badge()->text(), QStringLiteral("42%"));
    EXPECT_EQ(view->badge()->kind(), TavrinBadgeKind::neutral);
    EXPECT_EQ(view->valueText()->text(), QStringLiteral("6.8"));
    // An assertion, because the next line dereferences the pointer and unitText() can be null.
    ASSERT_NE(view->unitText(), nullptr);
    EXPECT_EQ(view->unitText()->text(), QStringLiteral("GB"));
    // The bar takes the exact share, 42.4 / 100, and not the rounded 42 of the badge.
    EXPECT_DOUBLE_EQ(view->bar()->value(), 0.424);
    EXPECT_EQ(view->bar()->overrideColor(), toQColor(theme.textPrimary()));
    EXPECT_EQ(view->valueText()->color(), theme.textPrimary());
    EXPECT_EQ(view->detailText()->color(), theme.textSecondary());
    EXPECT_LE(view->height(), 110);
}

TEST_F(MetricGaugeCardViewTest, LevelsChangeOnlyTheBadgeAndTheBar) {
    auto* view = card(QStringLiteral("95%"), {}, 95, MetricLevel::warning);
    // An empty unit means no unit view at all, so callers have to check the pointer before using
    // it.
    EXPECT_EQ(view->unitText(), nullptr) << "no unit, no gap for it";
    EXPECT_EQ(view->badge()->kind(), TavrinBadgeKind::warning);
    EXPECT_EQ(view->bar()->overrideColor(), toQColor(theme.warning()));
    // Copying the current reading and changing one field keeps the others equal, so any difference
    // seen below comes from the level alone.
    auto reading = view->reading();
    reading.level = MetricLevel::danger;
    view->setReading(reading);
    EXPECT_EQ(view->badge()->kind(), TavrinBadgeKind::danger);
    EXPECT_EQ(view->bar()->overrideColor(), toQColor(theme.danger()));
    EXPECT_EQ(view->valueText()->color(), theme.textPrimary());
    EXPECT_EQ(view->detailText()->color(), theme.textSecondary());
    saveViewImage(renderWidget(*view, view->size()), QStringLiteral("MetricGaugeCardView"),
                  QStringLiteral("danger"));
}

TEST_F(MetricGaugeCardViewTest, TheBadgeIsNotClampedButTheBarIs) {
    auto* over = card(QStringLiteral("120%"), {}, 120, MetricLevel::danger);
    EXPECT_EQ(over->badge()->text(), QStringLiteral("120%"));
    // 120% fills the bar exactly to its width. The check is on the drawn rectangle, as this is
    // where the bound has to show.
    EXPECT_DOUBLE_EQ(over->bar()->fillRect().width(), over->bar()->width());
    auto* under = card(QStringLiteral("-5%"), {}, -5, MetricLevel::normal);
    EXPECT_EQ(under->badge()->text(), QStringLiteral("-5%"));
    EXPECT_LE(under->bar()->fillRect().width(), 0.0);
}

TEST_F(MetricGaugeCardViewTest, ANewPercentageMovesTheBarInMotion) {
    auto* view = card(QStringLiteral("6.8"), QStringLiteral("GB"), 20, MetricLevel::normal);
    host.show();
    auto reading = view->reading();
    reading.percentage = 80;
    view->setReading(reading);
    // The loop has not been advanced yet, so the bar must still stand at 20%; a jump to the new
    // value would show here.
    EXPECT_NEAR(view->bar()->value(), 0.2, 1e-9) << "the bar starts where it stood";
    loop.advance(0.1);
    EXPECT_GT(view->bar()->value(), 0.2);
    EXPECT_LT(view->bar()->value(), 0.8);
    // Two more seconds take the motion to its end. Only then can the timer count be expected to be
    // 0.
    loop.advance(2);
    EXPECT_NEAR(view->bar()->value(), 0.8, 1e-3);
    EXPECT_EQ(loop.pendingTimerCount(), 0U) << "a bar at rest keeps no timer";
}

TEST_F(MetricGaugeCardViewTest, LongTextsShrinkBeforeTheyAreCut) {
    auto* view = card(QStringLiteral("1,234,567.8"), QStringLiteral("GB"), 50, MetricLevel::normal,
                      QStringLiteral("a detail line that is far too long for a small card"));
    // Narrower at the same height, then rendered, so that the texts are fitted to the new width
    // before their sizes are read.
    view->resize(110, view->height());
    renderWidget(*view, view->size());
    EXPECT_LT(view->valueText()->textStyle().size, TavrinTextStyle::metricLarge.size);
    // The value may shrink to 80% of its size and the detail line to 85%. The 1e-9 allows for
    // rounding when a size sits exactly on the floor.
    EXPECT_GE(view->valueText()->textStyle().size, TavrinTextStyle::metricLarge.size * 0.8 - 1e-9);
    EXPECT_GE(view->detailText()->textStyle().size, TavrinTextStyle::callout.size * 0.85 - 1e-9);
    // Text too long even at the smallest size is cut on its one line and does not wrap to a
    // second.
    EXPECT_EQ(view->detailText()->lines(view->detailText()->width()).size(), 1);
}

} // namespace
