#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"

#include "Shared/UIComponents/Views/FrameClock.h"
#include "Views/ViewTestTiming.h"

#include <QWidget>

namespace {

class ControlAnimatorTests : public ViewTimingTest {
protected:
    ControlAnimatorTests() { owner.show(); }

    QWidget owner;
    FrameClock frames{&owner};
};

TEST_F(ControlAnimatorTests, RunsAlongItsCurveAndTurnsBackFromWhereItStands) {
    const auto curve = TavrinMotion::hover();
    ControlAnimator animator(frames);
    EXPECT_DOUBLE_EQ(animator.value(), 0);
    EXPECT_FALSE(frames.isTicking());

    animator.animateTo(1, curve);
    EXPECT_TRUE(frames.isTicking());
    loop.advance(0.05);
    const double midway = animator.value();
    EXPECT_NEAR(midway, curve.progress(0.05), 1e-9);

    // Heading for the same end again does not restart the run.
    animator.animateTo(1, curve);
    animator.moveTo(1, std::nullopt);
    EXPECT_DOUBLE_EQ(animator.value(), midway);
    EXPECT_TRUE(animator.isAnimating());

    // Turned back half way: from the current value, no jump.
    animator.animateTo(0, curve);
    EXPECT_DOUBLE_EQ(animator.value(), midway);
    loop.advance(0.05);
    EXPECT_LT(animator.value(), midway);

    // Settled: the value rests at its end and the clock stops.
    loop.advance(curve.settleTime());
    EXPECT_DOUBLE_EQ(animator.value(), 0);
    EXPECT_FALSE(animator.isAnimating());
    EXPECT_FALSE(frames.isTicking());

    // Without a curve the change is immediate and needs no frames.
    animator.moveTo(1, std::nullopt);
    EXPECT_DOUBLE_EQ(animator.value(), 1);
    EXPECT_FALSE(frames.isTicking());
}

} // namespace
