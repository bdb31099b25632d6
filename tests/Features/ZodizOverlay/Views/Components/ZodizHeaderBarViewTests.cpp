/*
 * Builds the open notch's header bar over a harness view model, drives it with clicks, settings
 * and battery values, and reads back tab widths, highlight position, button faces and geometry.
 * The fixture gives each bar one fixed size and lays it out at once, so tests can compare
 * coordinates without showing a window. A click travels from the bar into the view model, and what
 * the model publishes travels back to the bar. The highlight slides on the fixture's manual loop,
 * so it stands still until a test advances time.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizHeaderBarView.h"

#include "AppTextsFixture.h"
#include "Core/Localization/Loc.h"
#include "Features/ZodizOverlay/Views/Components/ZodizAwakeButton.h"
#include "Features/ZodizOverlay/Views/Components/ZodizLockButton.h"
#include "Features/ZodizOverlay/Views/Components/ZodizSettingsButton.h"
#include "OverlayTestSupport.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/ViewRendering.h"
#include "ZodizViewFakes.h"

#include <QAbstractButton>
#include <QImage>
#include <QLayout>

#include <memory>

namespace {

using namespace tavrin::testing;
using P = ZodizPage;

// The header inside the default open notch: 520 wide less the two side paddings.
constexpr QSize kBar{488, 30};

class ZodizHeaderBarViewTests : public ZodizViewTest {
protected:
    std::unique_ptr<ZodizHeaderBarView> make(std::vector<P> pages) {
        auto bar = std::make_unique<ZodizHeaderBarView>(harness.vm(), harness.battery, quickActions(),
                                                        std::move(pages));
        ViewEnvironment::setTheme(bar.get(), TavrinTheme::dark(), TavrinAccentRole::brand);
        bar->resize(kBar);
        // The bar is never shown, so no layout pass would come by itself. Without this the
        // children have no settled geometry for the tests to compare.
        bar->layout()->activate();
        return bar;
    }
    // All bars of one test share the harness's and the fixture's services. The perform callback
    // answers true without doing anything, so here a click on settings leaves a count and an
    // action leaves no trace.
    ZodizQuickActionServices quickActions() {
        return {.caffeine = harness.keepAwake,
                .permissions = permissions,
                .perform = [](const TavrinAction&) { return true; },
                .openSettings = [this] { ++settingsOpened; }};
    }
    QImage render(ZodizHeaderBarView& bar, const char* state) {
        const QImage picture = renderWidget(bar, kBar);
        saveViewImage(picture, QStringLiteral("ZodizHeaderBarView"), QString::fromLatin1(state));
        return picture;
    }
    void setBattery(int percentage, bool charging) {
        // One flag fills two arguments, so these tests never publish the two apart.
        harness.battery.batteryInfo().set(BatteryInfo(percentage, charging, charging, "Battery Power", true));
    }

    AppTexts texts;
    OverlayHarness harness;
    FakePermissionManager permissions;
    int settingsOpened = 0;
};

TEST_F(ZodizHeaderBarViewTests, TabsTakeThePagesGivenAndAClickSelectsThroughTheViewModel) {
    auto bar = make({P::music, P::text, P::pomodoro});
    render(*bar, "three-tabs");
    ASSERT_NE(bar->tab(P::text), nullptr);
    EXPECT_EQ(bar->tab(P::fileShelf), nullptr);
    EXPECT_EQ(bar->tab(P::text)->accessibleName().toStdString(), localizedTitle(P::text));
    const auto before = bar->highlightRect();
    ASSERT_TRUE(before.has_value());
    // No page has been selected yet, so this also pins music as the page the model starts on.
    EXPECT_NEAR(before->x(), bar->tab(P::music)->x(), 0.5);

    // The cast is unchecked, so a tab has to be a QAbstractButton. The click is handled before the
    // call returns, which is why the model already has its new page on the next line.
    static_cast<QAbstractButton*>(bar->tab(P::pomodoro))->click();
    EXPECT_EQ(harness.vm().activePage().get(), P::pomodoro);
    // The one highlight slides over along the page-change curve, then rests.
    EXPECT_TRUE(bar->isHighlightMoving());
    // 0.11 s falls inside the slide, so the left edge must lie strictly between the two tabs. The
    // later 0.5 s carries it past the end.
    loop.advance(0.11);
    const auto midway = bar->highlightRect();
    EXPECT_GT(midway->x(), before->x());
    EXPECT_LT(midway->x(), bar->tab(P::pomodoro)->x());
    loop.advance(0.5);
    EXPECT_FALSE(bar->isHighlightMoving());
    EXPECT_NEAR(bar->highlightRect()->x(), bar->tab(P::pomodoro)->x(), 0.5);
    render(*bar, "pomodoro-selected");
}

TEST_F(ZodizHeaderBarViewTests, FourOrMoreTabsShowOnlyTheSelectedTitle) {
    auto few = make({P::music, P::text, P::pomodoro});
    auto many = make({P::music, P::fileShelf, P::text, P::pomodoro});
    render(*many, "four-tabs");
    // A titled tab is wider than the bare symbol's 8 + 14 + 8.
    EXPECT_GT(few->tab(P::text)->width(), 30);
    // The text page is not the active one, so its fourth neighbour costs it the title: 8 + 14 + 8
    // = 30. Music is active and keeps its own.
    EXPECT_EQ(many->tab(P::text)->width(), 30);
    EXPECT_GT(many->tab(P::music)->width(), 30);
}

TEST_F(ZodizHeaderBarViewTests, AnActivePageWithoutATabDrawsNoHighlight) {
    harness.vm().selectPage(P::cleaner);
    auto bar = make({P::music, P::text});
    EXPECT_FALSE(bar->highlightRect().has_value());
    auto empty = make({});
    render(*empty, "no-tabs");
    // Only the padded, outlined capsule.
    EXPECT_EQ(empty->tabStrip()->width(), 6);
}

TEST_F(ZodizHeaderBarViewTests, BatteryShowsOnlyWithABatteryAndItsPercentOnlyWhenWide) {
    auto bar = make({P::music, P::text});
    // The bar itself is hidden, so isVisible would be false in both states. isVisibleTo asks
    // whether the battery would show if the bar did.
    EXPECT_FALSE(bar->battery()->isVisibleTo(bar.get()));
    setBattery(19, false);
    EXPECT_TRUE(bar->battery()->isVisibleTo(bar.get()));
    // The battery has just joined the row, and a hidden bar does not lay itself out again before
    // its geometry is read below.
    bar->layout()->activate();
    const QImage picture = render(*bar, "battery-19");
    EXPECT_EQ(bar->battery()->toolTip().toStdString(), loc("zodiz.battery", 19));
    EXPECT_EQ(bar->battery()->accessibleName().toStdString(), loc("zodiz.battery", 19));
    const int wide = bar->battery()->sizeHint().width();
    // Somewhere in the indicator the warning colour shows.
    const QRect area = bar->battery()->geometry();
    const QColor warning = toQColor(TavrinTheme::dark().brandColors.warningText);
    bool found = false;
    for (int x = area.left(); x <= area.right() && !found; ++x) {
        for (int y = area.top(); y <= area.bottom() && !found; ++y) {
            found = colorsClose(colorAt(picture, {x, y}), warning, 40);
        }
    }
    EXPECT_TRUE(found);

    harness.settings.edit([](TavrinSettings& s) { s.expandedWidth = 460; });
    // The narrower width reaches the battery through the model's size while the bar stays 488
    // wide, so the smaller hint comes from the setting and not from the room given.
    harness.vm().recalculateCurrentSize();
    EXPECT_LT(bar->battery()->sizeHint().width(), wide);
    setBattery(64, true);
    EXPECT_EQ(bar->battery()->accessibleName().toStdString(), loc("zodiz.batteryCharging", 64));
    render(*bar, "battery-charging-narrow");
}

TEST_F(ZodizHeaderBarViewTests, APinnedNotchOpensWithThePinFillAlreadyOn) {
    // The fill is copied out because this temporary bar is gone at the end of the statement. No
    // time passes before the second reading, so a fill that still had to fade in would fail.
    const auto unpinnedFill = make({P::music})->pinButton()->face().fill;
    harness.vm().isPinned().set(true);
    auto bar = make({P::music});
    EXPECT_NE(bar->pinButton()->face().fill, unpinnedFill);
}

TEST_F(ZodizHeaderBarViewTests, TrailingGroupInOrderAndPinFlipsTheViewModel) {
    setBattery(80, false);
    auto bar = make({P::music});
    const auto left = [](QWidget* w) { return w->geometry().left(); };
    EXPECT_LT(left(bar->battery()), left(bar->awakeButton()));
    EXPECT_LT(left(bar->awakeButton()), left(bar->lockButton()));
    EXPECT_LT(left(bar->lockButton()), left(bar->pinButton()));
    EXPECT_LT(left(bar->pinButton()), left(bar->settingsButton()));
    // QRect's right is the last pixel inside, 487 for a width of 488, so the settings button ends
    // flush with the bar.
    EXPECT_EQ(bar->settingsButton()->geometry().right(), kBar.width() - 1);

    EXPECT_EQ(bar->pinButton()->systemImage().toStdString(), "pin.slash");
    bar->pinButton()->click();
    EXPECT_TRUE(harness.vm().isPinned().get());
    EXPECT_EQ(bar->pinButton()->systemImage().toStdString(), "pin.fill");
    EXPECT_EQ(bar->pinButton()->label().toStdString(), loc("zodiz.unpin"));
    bar->settingsButton()->button()->click();
    EXPECT_EQ(settingsOpened, 1);
}

} // namespace
