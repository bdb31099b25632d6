/*
 * Runs the real widgets of the light effects on virtual time and compares the pictures they
 * render. A view has to be sized, shown and given its inputs before it animates. The tests then
 * follow it through hiding, showing again, losing its colours and changing activity. Alongside the
 * pictures they check isAnimating() and the pending timers, because a view that looks still could
 * go on using the processor.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/ArtworkParticlesView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightAuroraView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightPulseView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightWavesView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/ZodizLightEffect.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/AnimationRelaunchTrigger.h"
#include "Shared/UIComponents/Views/ViewTestTiming.h"
#include "Support/ViewRendering.h"

#include <QPainter>
#include <functional>
#include <memory>

namespace {

using namespace tavrin::testing;
using Style = ZodizLightEffect::Style;

const QSize kNotch(400, 120);
const std::vector<TavrinRGB> kColors{TavrinRGB::fromHex(0xFF5A8A, 1), TavrinRGB::fromHex(0x5AC8FF, 1)};

// Returns the views through their common base, so that one test body can run over all styles. The
// null after the switch is reached only by a value outside the listed styles.
std::unique_ptr<LightEffectHostView> makeView(Style style, bool isActive) {
    switch (style) {
    case Style::particles:
        return std::make_unique<ArtworkParticlesView>(isActive);
    case Style::waves:
        return std::make_unique<LightWavesView>(isActive);
    case Style::aurora:
        return std::make_unique<LightAuroraView>(isActive);
    case Style::pulse:
        return std::make_unique<LightPulseView>(isActive);
    }
    return nullptr;
}

QString viewName(Style style) {
    switch (style) {
    case Style::particles:
        return QStringLiteral("ArtworkParticlesView");
    case Style::waves:
        return QStringLiteral("LightWavesView");
    case Style::aurora:
        return QStringLiteral("LightAuroraView");
    case Style::pulse:
        return QStringLiteral("LightPulseView");
    }
    return {};
}

// The effect over the body colour of a look, as the notch shows it.
QImage onBody(const QImage& effect, TavrinAppearance appearance) {
    QImage picture(effect.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(appearance == TavrinAppearance::light ? Qt::white : Qt::black);
    QPainter painter(&picture);
    painter.drawImage(0, 0, effect);
    return picture;
}

class LightEffectViewsTest : public ViewTimingTest {};

TEST_F(LightEffectViewsTest, EveryEffectMovesWhileShownAndIsDrawnInEveryLook) {
    for (const auto style : ZodizLightEffect::allCases) {
        SCOPED_TRACE(std::string(ZodizLightEffect::rawValue(style)));
        for (const auto appearance : TavrinAppearances::allCases) {
            // A new view for every combination of style and look, so no particles or animation
            // phase carry over from the previous one.
            auto view = makeView(style, true);
            view->resize(kNotch);
            view->show();
            // The opacity depends on both style and look, which is why the looks are run
            // separately and not just recoloured afterwards.
            view->setInputs(kColors, ZodizLightEffect::opacity(style, appearance), true);
            EXPECT_TRUE(view->isAnimating());
            // Far enough in for particles to have been born.
            loop.advance(8);
            const QImage first = renderWidget(*view, kNotch);
            loop.advance(0.5);
            const QImage second = renderWidget(*view, kNotch);
            EXPECT_TRUE(framesDiffer(first, second, 2)) << "a running effect moves between frames";
            EXPECT_FALSE(opaqueBounds(second, 8).isEmpty()) << "something is drawn";
            EXPECT_FALSE(saveViewImage(onBody(second, appearance), viewName(style),
                                       QString::fromUtf8(ZodizLightEffect::rawValue(style)),
                                       QString::fromUtf8(rawValue(appearance)))
                             .isEmpty());
        }
    }
}

TEST_F(LightEffectViewsTest, AHiddenEffectStopsItsClockAndItsPicture) {
    for (const auto style : ZodizLightEffect::allCases) {
        SCOPED_TRACE(std::string(ZodizLightEffect::rawValue(style)));
        auto view = makeView(style, true);
        view->resize(kNotch);
        view->show();
        view->setInputs(kColors, 0.6, true);
        loop.advance(6);
        ASSERT_TRUE(view->isAnimating());
        view->hide();
        EXPECT_FALSE(view->isAnimating());
        // Checked on the run loop as well as on the view, so a timer left behind by any helper of
        // the view would also be noticed.
        EXPECT_EQ(loop.pendingTimerCount(), 0U) << "nothing keeps ticking for a hidden effect";
        // Rendering a hidden view must not start its clock again; the second picture, taken at the
        // same virtual time, has to match.
        const QImage still = renderWidget(*view, kNotch);
        loop.advance(0); // no time passes: the same frame
        EXPECT_FALSE(framesDiffer(still, renderWidget(*view, kNotch)));
        // Showing is enough to resume: the inputs given before hiding are still in force.
        view->show();
        EXPECT_TRUE(view->isAnimating());
    }
}

TEST_F(LightEffectViewsTest, ShapedEffectsWithoutColoursDrawNothingAndDoNotTick) {
    // These two styles build their shapes from the colours, so an empty first list leaves them
    // with nothing to draw. The particles are tested separately below, since theirs can outlive
    // the colours.
    for (const auto style : {Style::aurora, Style::pulse}) {
        auto view = makeView(style, true);
        view->resize(kNotch);
        view->show();
        view->setInputs({}, 0.6, true);
        EXPECT_FALSE(view->isAnimating());
        loop.advance(2);
        EXPECT_TRUE(opaqueBounds(renderWidget(*view, kNotch)).isEmpty());
    }
}

TEST_F(LightEffectViewsTest, AnIdleEffectCrawlsAndCatchesUpWhenActivated) {
    LightAuroraView idle(false);
    LightAuroraView active(true);
    for (auto* v : {&idle, &active}) {
        v->resize(kNotch);
        v->show();
        // Passes the activity that each view was constructed with, so neither starts a tempo ramp
        // and the idle one stays at 0.12.
        v->setInputs(kColors, 0.5, v == &active);
    }
    EXPECT_FLOAT_EQ(idle.effectModel().speed(), 0.12F);
    loop.advance(1);
    const QImage idleFrame = renderWidget(idle, kNotch);
    const QImage activeFrame = renderWidget(active, kNotch);
    loop.advance(0.5);
    // Over the same half second the idle glows move far less.
    EXPECT_LT(differingPixels(idleFrame, renderWidget(idle, kNotch), 2),
              differingPixels(activeFrame, renderWidget(active, kNotch), 2));
    idle.setInputs(kColors, 0.5, true);
    // Long enough for the ramp from 0.12 to 1 to finish.
    loop.advance(1.6);
    EXPECT_FLOAT_EQ(idle.effectModel().speed(), 1.0F);
}

TEST_F(LightEffectViewsTest, ShowingAgainRestartsTheShapedAnimations) {
    // Constructed now but shown only at the end, so its rings begin their cycle at the moment the
    // other view is shown again.
    LightPulseView fresh(true);
    LightPulseView shown(true);
    shown.resize(kNotch);
    shown.show();
    shown.setInputs(kColors, 0.6, true);
    ASSERT_NE(shown.relaunchTrigger(), nullptr);
    // The trigger has a window only while the view is shown. Losing it on hide and regaining it on
    // show is the change that accompanies the restart.
    EXPECT_NE(shown.relaunchTrigger()->window(), nullptr);
    // About a third of the 7 s cycle, far enough in that rings which had merely been paused would
    // differ from fresh ones.
    loop.advance(2.3);
    shown.hide();
    EXPECT_EQ(shown.relaunchTrigger()->window(), nullptr);
    shown.show();
    fresh.resize(kNotch);
    fresh.show();
    fresh.setInputs(kColors, 0.6, true);
    // Back at the start of the cycle, like a view just built.
    EXPECT_FALSE(framesDiffer(renderWidget(shown, kNotch), renderWidget(fresh, kNotch)));
}

TEST_F(LightEffectViewsTest, ParticlesStopTheClockOnceTheLastRetiredParticleHasDied) {
    ArtworkParticlesView view(true);
    view.resize(kNotch);
    view.show();
    view.setInputs(kColors, 0.5, true);
    loop.advance(5);
    view.setInputs({}, 0.5, true);
    // Half a second short of the longest life of 13 s, so a particle born just before the colours
    // were removed can still be alive.
    loop.advance(12.5);
    EXPECT_TRUE(view.isAnimating()) << "the last particles fade out first";
    // At full tempo no particle outlives 13 s; the retired cells still wait
    // for their removal pass, but nothing is drawn, so nothing ticks.
    loop.advance(0.6);
    EXPECT_FALSE(view.isAnimating());
    EXPECT_FALSE(view.particles().cells().empty());
    EXPECT_TRUE(opaqueBounds(renderWidget(view, kNotch)).isEmpty());
    // The removal is due 108.33 s after retirement, of which 13.1 s have passed, so a further full
    // lifetime is sure to cross it.
    loop.advance(ParticleEmitterModel::kRetiredCellLifetime);
    EXPECT_TRUE(view.particles().cells().empty());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

} // namespace
