/*
 * Checks the celebration seal's pop, its still form under reduced motion and its size under a text
 * scale. Time passes through the base fixture's loop, so the spring can be sampled frame by frame.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizCelebrationSeal.h"

#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTestTiming.h"
#include "Support/ViewRendering.h"

namespace {

using namespace tavrin::testing;

class ZodizCelebrationSealTests : public ViewTimingTest {
protected:
    bool reduceMotion = false;
    // The callback reads the flag when asked, so a test can set it after installation, but must do
    // so before it builds the seal.
    Installation reduce = ViewTiming::installReducesMotion([this] { return reduceMotion; });
};

TEST_F(ZodizCelebrationSealTests, PopsFromSmallToFullSizeWhenItFirstShows) {
    ZodizCelebrationSeal seal(15);
    EXPECT_EQ(seal.size(), QSize(15, 15));
    EXPECT_DOUBLE_EQ(seal.scale(), 0.4);
    seal.show();
    // This is already true while the clock still runs: it says the pop has begun, not that it is
    // over.
    EXPECT_TRUE(seal.hasLanded());
    EXPECT_TRUE(seal.frameClock().isTicking());
    loop.advance(0.12);
    // A spring with little damping passes its end before it settles.
    double largest = 0;
    // One second in single frames: one long step could jump over the moment when the scale exceeds
    // 1.
    for (int i = 0; i < 60; ++i) {
        loop.advance(1.0 / 60);
        largest = std::max(largest, seal.scale());
    }
    EXPECT_GT(largest, 1.0);
    loop.advance(2);
    EXPECT_DOUBLE_EQ(seal.scale(), 1);
    EXPECT_FALSE(seal.frameClock().isTicking());
    const QImage picture = renderWidget(seal);
    saveViewImage(picture, QStringLiteral("ZodizCelebrationSeal"), QStringLiteral("landed"));
    EXPECT_GT(opaqueBounds(picture, 40).width(), 10);
    EXPECT_FALSE(seal.accessibleName().isEmpty());
    // A name equal to its key would mean that no translation was found.
    EXPECT_NE(seal.accessibleName(), QStringLiteral("zodiz.closed.blockDone"));
}

TEST_F(ZodizCelebrationSealTests, WithReducedMotionItIsFullSizeFromTheFirstFrame) {
    reduceMotion = true;
    ZodizCelebrationSeal seal(13);
    EXPECT_DOUBLE_EQ(seal.scale(), 1);
    seal.show();
    EXPECT_DOUBLE_EQ(seal.scale(), 1);
    EXPECT_FALSE(seal.frameClock().isTicking());
}

TEST_F(ZodizCelebrationSealTests, FollowsTheTextScale) {
    QWidget host;
    ViewEnvironment::setTextScale(&host, 1.2);
    auto* seal = new ZodizCelebrationSeal(15, &host);
    EXPECT_EQ(seal->size(), QSize(18, 18));
    seal->setPointSize(13);
    // 13 times 1.2 is 15.6, which rounds to 16.
    EXPECT_EQ(seal->size(), QSize(16, 16));
}

} // namespace
