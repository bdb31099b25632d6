/*
 * Renders the notch background widget offscreen and checks it through sampled pixels, its current
 * effect view and the styles it reports. A test typically puts a theme into the widget's
 * environment, sizes and shows it, passes the state with setInputs and runs the fixture's loop
 * until the fades are over. Two kinds of state are compared: the target, which changes as soon as
 * the inputs do, and what is presented, which catches up as the loop advances. Reading pixels
 * before settling would catch a fade part way.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/ZodizBackground.h"

#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/ArtworkParticlesView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightWavesView.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTestTiming.h"
#include "Support/ViewRendering.h"

namespace {

using namespace tavrin::testing;
using Style = ZodizLightEffect::Style;

const QSize kOpen(420, 160);
const TavrinRGB kTint = TavrinRGB::fromHex(0x3A8DFF, 1);
const TavrinRGB kNeon = TavrinRGB::fromHex(0xFF3A8D, 1);
const std::vector<TavrinRGB> kAccents{TavrinRGB::fromHex(0xFF5A8A, 1), TavrinRGB::fromHex(0xFFB15A, 1)};

TavrinTheme neonTheme(double intensity) {
    return TavrinTheme(TavrinAppearance::dark, std::nullopt, TavrinProgressStyle::gradient, true,
                       {true, intensity}, true, false, 1.0, TavrinRGB::fromHex(0x007AFF, 1), std::nullopt);
}

// The loop comes from the timing base class and moves only when a test advances it, so fades take
// no real time and give the same result on each run.
class ZodizBackgroundTest : public ViewTimingTest {
protected:
    // Three units are twice the focus fade, which is half done after 0.75, so that fade is
    // finished when this returns.
    void settle() { loop.advance(3); }

    // An open notch of `kBox` in `theme`, its shadow given room on three sides.
    void showOpen(ZodizBackground& background, const TavrinTheme& theme) {
        ViewEnvironment::setTheme(&background, theme);
        background.resize(kBox);
        // Margins are left, top, right, bottom. In the 300 × 140 box the body therefore spans x 20
        // to 280 and y 0 to 120, and the pixel samples in the tests below rely on these numbers.
        background.setShadowMargins(QMargins(20, 0, 20, 20));
        background.show();
        // No tint and no effect are passed, so only the body, border and shadow can colour the
        // sampled pixels.
        background.setInputs(true, std::nullopt, kNeon, false, std::nullopt);
        settle();
    }

    static constexpr QSize kBox{300, 140};
};

// Crosses each look with each style, since the effect is drawn over the body and could wash it
// out. The lightness limits are wide enough for the border and effect to tint the sample, yet
// still tell a white body from a dark one.
TEST_F(ZodizBackgroundTest, EveryStyleAndLookShowsItsEffectOverTheBody) {
    for (const auto appearance : TavrinAppearances::allCases) {
        for (const auto style : ZodizLightEffect::allCases) {
            SCOPED_TRACE(std::string(rawValue(appearance)) + " " +
                         std::string(ZodizLightEffect::rawValue(style)));
            ZodizBackground background;
            ViewEnvironment::setTheme(&background, TavrinTheme::builtIn(appearance));
            background.resize(kOpen);
            background.show();
            background.setInputs(true, kTint, kNeon, false, ZodizLightEffect{style, kAccents, true});
            settle();
            // Stops the test here on a null view, because the next check dereferences it.
            ASSERT_NE(background.effectView(), nullptr);
            EXPECT_DOUBLE_EQ(background.effectView()->presentationOpacity(), 1);
            const QImage picture = renderWidget(background, kOpen);
            saveViewImage(picture, QStringLiteral("ZodizBackground"),
                          QString::fromUtf8(ZodizLightEffect::rawValue(style)),
                          QString::fromUtf8(rawValue(appearance)));
            // The top edge's middle shows the body: white in the light look, dark otherwise.
            const QColor top = colorAt(picture, {kOpen.width() / 2, 3});
            if (appearance == TavrinAppearance::light) {
                EXPECT_GT(top.lightness(), 200);
            } else {
                EXPECT_LT(top.lightness(), 60);
            }
            // The glass of the liquid look lets a little of the desktop through.
            EXPECT_GE(top.alpha(), appearance == TavrinAppearance::liquid ? 230 : 255);
        }
    }
}

TEST_F(ZodizBackgroundTest, AClosedLiquidNotchIsSolidBlackWithNoEffect) {
    ZodizBackground background;
    ViewEnvironment::setTheme(&background, TavrinTheme::liquid());
    const QSize closed(200, 32);
    background.resize(closed);
    background.show();
    // Tint and an active effect are passed on purpose: being closed in the liquid look must be
    // enough to suppress both.
    background.setInputs(false, kTint, kNeon, false, ZodizLightEffect{Style::waves, kAccents, true});
    settle();
    EXPECT_EQ(background.effectView(), nullptr);
    EXPECT_FALSE(background.isAnimating());
    const QImage picture = renderWidget(background, closed);
    saveViewImage(picture, QStringLiteral("ZodizBackground"), QStringLiteral("closed"),
                  QStringLiteral("liquid"));
    // Solid black inside; no tint glow near where it would be centred.
    EXPECT_TRUE(colorsClose(colorAt(picture, {24, 20}), QColor(0, 0, 0), 6));
    EXPECT_EQ(colorAt(picture, {24, 20}).alpha(), 255);
    // The bottom corners are rounded with radius 14, the top ones square.
    EXPECT_DOUBLE_EQ(background.targetStyle().cornerRadius, 14);
    const auto outline = ZodizBackground::outlinePath(background.outlineRect(), 14);
    // The corner's circle is centred at (14, 18). The point (1, 31) is 13 away on both axes, about
    // 18.4 in all, so it falls outside the radius of 14.
    EXPECT_FALSE(outline.contains(QPointF(1, closed.height() - 1)));
    EXPECT_TRUE(outline.contains(QPointF(1, 1)));
    // The point (14, 31) is straight below the circle's centre at a distance of 13, so it is just
    // inside the outline.
    EXPECT_TRUE(outline.contains(QPointF(14, closed.height() - 1)));
}

TEST_F(ZodizBackgroundTest, DimmingFadesTheEffectOutAndTheGlowDown) {
    ZodizBackground background;
    ViewEnvironment::setTheme(&background, TavrinTheme::dark());
    background.resize(kOpen);
    background.show();
    const ZodizLightEffect waves{Style::waves, kAccents, true};
    background.setInputs(true, kTint, kNeon, false, waves);
    settle();
    // A QPointer turns null when its object is destroyed. It lets the test follow the old view
    // after the background has stopped reporting it.
    QPointer<LightEffectHostView> effect = background.effectView();
    ASSERT_FALSE(effect.isNull());
    const double glow = background.presentedStyle().glow->color.alpha;

    // Only the dimming flag differs from the first call, so whatever changes from here on comes
    // from it.
    background.setInputs(true, kTint, kNeon, true, waves);
    // The background gives up the effect at once, although the view itself lives on until its fade
    // is over.
    EXPECT_EQ(background.effectView(), nullptr);
    EXPECT_TRUE(background.isAnimating());
    // Half way along the focus fade the glow is between the two strengths.
    loop.advance(0.75);
    const double midway = background.presentedStyle().glow->color.alpha;
    EXPECT_LT(midway, glow);
    // Together with the check above this only requires a value strictly between start and end, so
    // the easing curve may change without breaking the test.
    EXPECT_GT(midway, glow / 2);
    EXPECT_FALSE(effect.isNull()) << "still fading out";
    settle();
    EXPECT_TRUE(effect.isNull()) << "a faded-out effect is gone";
    // The end value is compared without a visible tolerance: the fade has to land on its target,
    // not merely near it.
    EXPECT_DOUBLE_EQ(background.presentedStyle().glow->color.alpha, glow / 2);
    EXPECT_FALSE(background.isAnimating()) << "nothing ticks once settled";
}

TEST_F(ZodizBackgroundTest, NeonBorderAndShadowTakeTheNeonColour) {
    ZodizBackground background;
    showOpen(background, neonTheme(0.5));
    const QSize box = kBox;
    const QImage neon = renderWidget(background, box);
    saveViewImage(neon, QStringLiteral("ZodizBackground"), QStringLiteral("neon"), QStringLiteral("dark"));
    // Below the body the shadow glows in the neon colour.
    const QColor glow = colorAt(neon, {box.width() / 2, box.height() - 20 + 5});
    EXPECT_GT(glow.alpha(), 40);
    // The neon colour has red 255 against green 58, so a tinted shadow shows a clear gap between
    // the two channels, while a black one shows none.
    EXPECT_GT(glow.red(), glow.green() + 60);
    // The top leading end of the border is the strongest neon.
    const QColor edge = colorAt(neon, {20, 2});
    EXPECT_GT(edge.red(), 120);

    // Only the theme changes here and setInputs is not called again, so the background has to
    // react to its environment by itself.
    ViewEnvironment::setTheme(&background, TavrinTheme::dark());
    settle();
    const QImage plain = renderWidget(background, box);
    const QColor shadow = colorAt(plain, {box.width() / 2, box.height() - 20 + 5});
    EXPECT_LT(std::abs(shadow.red() - shadow.green()), 10) << "a plain black shadow";
}

TEST_F(ZodizBackgroundTest, AShadowNoOneCanSeeIsNotPaintedAndTheOutlineLooksTheSame) {
    ZodizBackground background;
    showOpen(background, TavrinTheme::dark());
    const QSize box = kBox;
    const QImage shown = renderWidget(background, box);
    const QPoint below(box.width() / 2, box.height() - 20 + 5);
    // Without a visible shadow to begin with, the check for a clear pixel after the cut would
    // prove nothing.
    ASSERT_GT(colorAt(shown, below).alpha(), 0);

    background.setShadowShown(false);
    settle();
    const QImage cut = renderWidget(background, box);
    EXPECT_EQ(colorAt(cut, below).alpha(), 0);
    EXPECT_EQ(colorAt(cut, {0, 0}).alpha(), 0);
    // Inside the outline, as a window cut to it shows it (colour without
    // alpha), nothing changed: the border and the body's edge included.
    const QRect outline(20, 0, box.width() - 40, box.height() - 20);
    int changed = 0;
    // QRect's bottom and right are the last pixels inside, here 119 and 279, hence the inclusive
    // comparisons.
    for (int y = outline.top(); y <= outline.bottom(); ++y) {
        for (int x = outline.left(); x <= outline.right(); ++x) {
            // The top byte of a pixel is its alpha. The mask drops it and leaves red, green and
            // blue to compare.
            changed += (cut.pixel(x, y) & 0xFFFFFFU) != (shown.pixel(x, y) & 0xFFFFFFU) ? 1 : 0;
        }
    }
    EXPECT_EQ(changed, 0);
    // The outline (20, 0, 260 × 120) grown by 3 is (17, -3, 266 × 126). Clipping it to the widget
    // cuts the part above the top and leaves (17, 0, 266 × 123).
    EXPECT_EQ(background.paintedExtent(), outline.adjusted(-3, -3, 3, 3) & QRect(QPoint(0, 0), box));
}

TEST_F(ZodizBackgroundTest, ChangingTheStyleReplacesTheEffectView) {
    ZodizBackground background;
    background.resize(kOpen);
    background.show();
    background.setInputs(true, kTint, kNeon, false, ZodizLightEffect{Style::particles, kAccents, true});
    settle();
    EXPECT_NE(dynamic_cast<ArtworkParticlesView*>(background.effectView()), nullptr);
    // Kept only to compare identity: a restarted effect would be a different object.
    auto* first = background.effectView();
    // New colours only: the same view takes them.
    background.setInputs(true, kTint, kNeon, false, ZodizLightEffect{Style::particles, {kTint}, false});
    EXPECT_EQ(background.effectView(), first);
    // The inactive flag has to reach the existing view's model along with the new colours.
    EXPECT_FALSE(background.effectView()->effectModel().isActive());
    background.setInputs(true, kTint, kNeon, false, ZodizLightEffect{Style::waves, kAccents, true});
    EXPECT_NE(dynamic_cast<LightWavesView*>(background.effectView()), nullptr);
    settle();
    int effects = 0;
    for (auto* child : background.children()) {
        // Casting to the common base counts an old particles view as well as the new waves view,
        // so a leftover of either kind shows up.
        effects += dynamic_cast<LightEffectHostView*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(effects, 1) << "the old effect is gone once faded out";
}

} // namespace
