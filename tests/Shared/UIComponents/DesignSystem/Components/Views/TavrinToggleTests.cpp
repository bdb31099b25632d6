/*
 * Tests an on/off switch under a host widget that supplies theme, window context and enabled
 * state. Sizes and colours are read from rendered images, while the knob's slide is stepped by
 * advancing the fixture's loop by chosen amounts, so positions can be compared with the motion
 * curves at exact times. Flips by pointer, key or assistive tool must reach the reporting
 * callback, whereas a value set by the caller must not.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"

#include "ControlTestSupport.h"
#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Views/ViewTestTiming.h"

#include <vector>

namespace {

using namespace controltest;
using tavrin::testing::saveViewImage;

// The base fixture provides the loop that drives the frame clock. The toggle starts off and
// belongs to the host; the vector gathers each reported value in order, so a test can check both
// the values and how many there were.
class TavrinToggleTests : public ViewTimingTest {
protected:
    // The toggle sits in a host that carries the environment, as in a page.
    TavrinToggleTests() {
        host.resize(100, 40);
        toggle = new TavrinToggle(false, "Launch at login", &host);
        toggle->setOnIsOnChange([this](bool value) { reported.push_back(value); });
    }

    QWidget host;
    TavrinToggle* toggle = nullptr;
    std::vector<bool> reported;
};

TEST_F(TavrinToggleTests, SizeFollowsTheWindowContext) {
    EXPECT_EQ(toggle->size(), QSize(34, 20));
    ViewEnvironment::setIsWindow(&host, true);
    // The toggle resizes itself when the context changes; nothing here calls resize() on it.
    EXPECT_EQ(toggle->size(), QSize(40, 22));
    EXPECT_EQ(toggle->sizeHint(), QSize(40, 22));
}

TEST_F(TavrinToggleTests, EachStateDrawsItsTrackAndKnob) {
    // Holds the theme by address, which works because the built-in themes are returned by
    // reference. The ground is what the partly transparent colours are blended onto.
    struct Case {
        const char* name;
        const TavrinTheme* theme;
        TavrinRGB ground;
        bool isOn;
        bool enabled;
    };
    const Case cases[] = {
        {"off", &TavrinTheme::dark(), black, false, true},
        {"on", &TavrinTheme::dark(), black, true, true},
        {"off-light", &TavrinTheme::light(), white, false, true},
        {"on-light", &TavrinTheme::light(), white, true, true},
        {"off-disabled", &TavrinTheme::dark(), black, false, false},
        {"on-disabled", &TavrinTheme::dark(), black, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewEnvironment::setTheme(&host, *c.theme);
        host.setEnabled(c.enabled);
        // A value set by the caller shows at once, so the picture catches the knob at its end and
        // not on its way.
        toggle->setIsOn(c.isOn);
        const QImage picture = renderOn(*toggle, c.ground);
        saveViewImage(picture, QStringLiteral("TavrinToggle"), QString::fromLatin1(c.name));

        // Disabling multiplies the opacity of track and knob alike: a fill of alpha 1 is drawn at
        // 0.4, one of alpha 0.5 at 0.2.
        const double opacity = c.enabled ? 1.0 : 0.4;
        const TavrinRGB fill = c.isOn ? c.theme->accent() : c.theme->control();
        const TavrinRGB knob{1, 1, 1, opacity};
        // The bare track shows at the end the knob has left; the knob at the other.
        const QPoint bareTrack(c.isOn ? 6 : 28, 10);
        const QPoint knobCentre(c.isOn ? 24 : 10, 10);
        EXPECT_TRUE(colourAt(picture, bareTrack, onGround(fill.withAlpha(fill.alpha * opacity), c.ground)))
            << tavrin::testing::colorAt(picture, bareTrack).name().toStdString();
        EXPECT_TRUE(colourAt(picture, knobCentre, onGround(knob, c.ground)));
    }
}

TEST_F(TavrinToggleTests, IncreasedContrastStrengthensTheOffBorderOnly) {
    TavrinTheme contrast = TavrinTheme::light();
    contrast.increaseContrast = true;
    ViewEnvironment::setTheme(&host, contrast);
    const QImage off = renderOn(*toggle, white);
    saveViewImage(off, QStringLiteral("TavrinToggle"), QStringLiteral("off-increased-contrast"));
    // Blended in drawing order: the fill goes onto white first, then the line onto that result.
    const QColor strongLine =
        onGround(contrast.neutrals.strongLine.composited(contrast.neutrals.control.composited(white)), white);
    // Column 21 is on the side away from the knob, whose centre is at 10 while off. The later
    // check uses 12 for the same reason, with the knob at 24.
    EXPECT_TRUE(colourAt(off, {21, 0}, strongLine, 16))
        << tavrin::testing::colorAt(off, {21, 0}).name().toStdString();

    toggle->setIsOn(true);
    const QImage on = renderOn(*toggle, white);
    // No outline on the accent track: its top edge is the accent itself.
    EXPECT_TRUE(colourAt(on, {12, 0}, onGround(contrast.accent(), white), 16))
        << tavrin::testing::colorAt(on, {12, 0}).name().toStdString();
}

TEST_F(TavrinToggleTests, ClickSlidesTheKnobWithTheSpringAndReports) {
    host.show();
    clickCentre(*toggle);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(reported, std::vector<bool>{true});
    EXPECT_TRUE(toggle->isAnimating());
    EXPECT_TRUE(toggle->frameClock().isTicking());
    // Strictly between the ends after 0.05, which shows a slide in progress and not a jump.
    loop.advance(0.05);
    const double early = toggle->knobPosition();
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 1);
    const QImage sliding = renderOn(*toggle, black);
    saveViewImage(sliding, QStringLiteral("TavrinToggle"), QStringLiteral("sliding"));
    // The standard spring is still moving where the short ease has ended.
    loop.advance(0.12);
    EXPECT_TRUE(toggle->isAnimating());
    loop.advance(1.0);
    EXPECT_FALSE(toggle->isAnimating());
    // The clock has to stop with the slide, or an idle toggle would go on asking for frames.
    EXPECT_FALSE(toggle->frameClock().isTicking());
    EXPECT_DOUBLE_EQ(toggle->knobPosition(), 1);

    clickCentre(*toggle);
    EXPECT_FALSE(toggle->isOn());
    // Checked without advancing the loop: the report comes with the click, not at the end of the
    // slide.
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

TEST_F(TavrinToggleTests, ReduceMotionFlipsWithTheShortEase) {
    ReduceMotionSetting reduceMotion(true);
    host.show();
    clickCentre(*toggle);
    loop.advance(0.075);
    EXPECT_NEAR(toggle->knobPosition(), TavrinMotion::reduced().progress(0.075), 1e-9);
    // Brings the total to 0.155, by which time the short ease must have ended exactly at 1.
    loop.advance(0.08);
    EXPECT_FALSE(toggle->isAnimating());
    EXPECT_DOUBLE_EQ(toggle->knobPosition(), 1);

    // The setting is asked at each flip, so switching it off brings the spring back.
    reduceMotion.set(false);
    clickCentre(*toggle);
    loop.advance(0.075);
    // This flip runs from 1 down to 0, so the expected position is 1 minus the curve's progress.
    EXPECT_NEAR(toggle->knobPosition(), 1 - TavrinMotion::standard().progress(0.075), 1e-9);
}

TEST_F(TavrinToggleTests, CallersValueShowsAtOnceWithoutReportingBack) {
    toggle->setIsOn(true);
    EXPECT_FALSE(toggle->isAnimating());
    EXPECT_DOUBLE_EQ(toggle->knobPosition(), 1);
    EXPECT_TRUE(reported.empty());
}

TEST_F(TavrinToggleTests, KeyboardReachesAndFlipsIt) {
    // Focus policies are bit flags, so the tab bit is tested by itself and policies that also
    // accept clicks pass.
    EXPECT_TRUE((toggle->focusPolicy() & Qt::TabFocus) != 0);
    typeKey(*toggle, Qt::Key_Space);
    EXPECT_TRUE(toggle->isOn());
    typeKey(*toggle, Qt::Key_Return);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

TEST_F(TavrinToggleTests, DisabledRefusesClicksAndKeys) {
    // Qt passes the disabled state down to children, so the toggle is disabled without being
    // touched itself.
    host.setEnabled(false);
    clickCentre(*toggle);
    typeKey(*toggle, Qt::Key_Space);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(reported.empty());
}

TEST_F(TavrinToggleTests, AccessibleNameValueAndDirectFlip) {
    QAccessibleInterface* element = accessible(toggle);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::CheckBox);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Launch at login"));
    EXPECT_EQ(element->text(QAccessible::Value), QString::fromStdString(loc("a11y.off")));
    EXPECT_FALSE(element->state().checked);

    // An assistive flip writes the value without the slide.
    ASSERT_NE(element->actionInterface(), nullptr);
    // Works on a host that was not shown, and takes the same reporting path as a click, but lands
    // on the new value directly.
    element->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(toggle->isAnimating());
    EXPECT_EQ(reported, std::vector<bool>{true});
    EXPECT_EQ(element->text(QAccessible::Value), QString::fromStdString(loc("a11y.on")));
    // Were both texts equal, the two value checks above could not tell on from off.
    EXPECT_NE(loc("a11y.on"), loc("a11y.off"));
    EXPECT_TRUE(element->state().checked);
}

TEST_F(TavrinToggleTests, TheLabelIsNeverDrawn) {
    const QImage named = renderOn(*toggle, black);
    toggle->setLabel("");
    // The label serves the accessible name, so emptying it must leave the picture unchanged.
    EXPECT_FALSE(tavrin::testing::framesDiffer(named, renderOn(*toggle, black)));
}

} // namespace
