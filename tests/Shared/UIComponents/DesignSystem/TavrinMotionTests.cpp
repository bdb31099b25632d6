/*
 * Checks the animation curves, from their parameters up to the values they produce over time.
 * Eases run for a fixed duration, while springs are described by response and damping and end at a
 * computed settle time. Both kinds share the same progress call, which starts at 0 and is exactly
 * 1 once the curve has settled. The last test places such a curve between two values on a clock.
 */
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(TavrinMotionTests, EveryNamedCurve) {
    using Curve = TavrinAnimationCurve;
    using Kind = Curve::Kind;
    struct Row {
        const char* name;
        Curve curve;
        Curve expected;
    };
    // The braces hold kind, duration, response, damping fraction and blend duration, in that
    // order. Eases use only the duration and springs leave it at 0, so a spring's running time has
    // to come from settleTime().
    const Row rows[] = {
        {"standard", TavrinMotion::standard(), {Kind::spring, 0, 0.32, 0.86, 0}},
        {"slow", TavrinMotion::slow(), {Kind::easeInOut, 0.6, 0, 0, 0}},
        {"focusFade", TavrinMotion::focusFade(), {Kind::easeInOut, 1.5, 0, 0, 0}},
        {"hover", TavrinMotion::hover(), {Kind::easeOut, 0.15, 0, 0, 0}},
        {"reduced", TavrinMotion::reduced(), {Kind::easeInOut, 0.15, 0, 0, 0}},
        {"zodizOpen", TavrinMotion::zodizOpen(), {Kind::spring, 0, 0.4, 0.85, 0}},
        {"zodizClose", TavrinMotion::zodizClose(), {Kind::spring, 0, 0.3, 1.0, 0}},
        {"zodizBump", TavrinMotion::zodizBump(), {Kind::spring, 0, 0.24, 0.55, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The fields are compared one by one, so a failure names the parameter that changed.
        EXPECT_EQ(row.curve.kind, row.expected.kind);
        EXPECT_EQ(row.curve.duration, row.expected.duration);
        EXPECT_EQ(row.curve.response, row.expected.response);
        EXPECT_EQ(row.curve.dampingFraction, row.expected.dampingFraction);
        EXPECT_EQ(row.curve.blendDuration, row.expected.blendDuration);
    }
}

TEST(TavrinMotionTests, ReduceMotionTurnsTheSpringsIntoTheShortEase) {
    const auto reduced = TavrinMotion::reduced();
    EXPECT_EQ(reduced, TavrinAnimationCurve::easeInOut(0.15));
    EXPECT_EQ(TavrinMotion::standard(true), reduced);
    EXPECT_EQ(TavrinMotion::zodizOpen(true), reduced);
    EXPECT_EQ(TavrinMotion::zodizClose(true), reduced);
    // Calling without an argument must equal passing false, so a caller that leaves out the
    // setting gets the full spring.
    EXPECT_EQ(TavrinMotion::standard(false), TavrinMotion::standard());
    EXPECT_EQ(TavrinMotion::zodizOpen(false), TavrinAnimationCurve::spring(0.4, 0.85));
    EXPECT_EQ(TavrinMotion::zodizClose(false), TavrinAnimationCurve::spring(0.3, 1.0));
}

TEST(TavrinMotionTests, TimedEasesRunFromZeroToOneOverTheirDuration) {
    for (const auto& curve : {TavrinMotion::slow(), TavrinMotion::focusFade(), TavrinMotion::hover(),
                              TavrinAnimationCurve::easeIn(0.08)}) {
        SCOPED_TRACE(curve.duration);
        EXPECT_DOUBLE_EQ(curve.progress(0), 0);
        // At the duration itself the timing function is still evaluated, so a tiny error is
        // accepted. Well past the end the result has to be exactly 1, or a finished animation
        // would rest slightly off its target.
        EXPECT_NEAR(curve.progress(curve.duration), 1, 1e-9);
        EXPECT_DOUBLE_EQ(curve.progress(curve.duration * 3), 1);
        EXPECT_DOUBLE_EQ(curve.settleTime(), curve.duration);
        double previous = 0;
        for (int i = 1; i <= 20; ++i) {
            const double value = curve.progress(curve.duration * i / 20);
            EXPECT_GE(value, previous);
            previous = value;
        }
    }
    // The in-out ease is symmetric and slow at both ends; the out ease starts
    // fast and is ahead of it all the way.
    EXPECT_NEAR(TavrinMotion::easeInEaseOut(0.5), 0.5, 1e-9);
    EXPECT_LT(TavrinMotion::easeInEaseOut(0.1), 0.1);
    EXPECT_NEAR(TavrinMotion::easeInEaseOut(0.3) + TavrinMotion::easeInEaseOut(0.7), 1, 1e-9);
    EXPECT_GT(TavrinMotion::easeOutTiming(0.25), 0.25);
    EXPECT_GT(TavrinMotion::easeOutTiming(0.5), TavrinMotion::easeInEaseOut(0.5));
    // The in ease is the out ease run backwards: slow to start, behind the
    // in-out ease all the way, fastest at its end.
    const auto in = TavrinAnimationCurve::easeIn(0.08);
    EXPECT_EQ(in.kind, TavrinAnimationCurve::Kind::easeIn);
    // 0.04 is half of the 0.08 duration, so this is the ease at its midpoint, where the symmetric
    // ease has already reached 0.5.
    EXPECT_LT(in.progress(0.04), 0.35);
    for (const double t : {0.1, 0.3, 0.5, 0.8}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(TavrinMotion::easeInTiming(t), 1 - TavrinMotion::easeOutTiming(1 - t), 1e-9);
        EXPECT_LT(TavrinMotion::easeInTiming(t), TavrinMotion::easeInEaseOut(t));
    }
    // Compares the distance covered in the last tenth with that in the first tenth.
    EXPECT_GT(TavrinMotion::easeInTiming(1) - TavrinMotion::easeInTiming(0.9),
              TavrinMotion::easeInTiming(0.1) - TavrinMotion::easeInTiming(0));
}

TEST(TavrinMotionTests, SpringsSettleOnTheTargetAndOnlyTheBouncyOnesOvershoot) {
    // Samples 401 points from the start to the settle time, both included, and returns the
    // highest. A result above 1 means that the curve passed its target.
    const auto peak = [](const TavrinAnimationCurve& curve) {
        double highest = 0;
        for (int i = 0; i <= 400; ++i) {
            highest = std::max(highest, curve.progress(curve.settleTime() * i / 400));
        }
        return highest;
    };
    // A spring with damping 0.55 overshoots by exp(-pi * 0.55 / sqrt(1 - 0.55 * 0.55)), about 13
    // percent, well over the 5 percent asked for. Damping 1.0 is critical and approaches the
    // target from below, so only rounding is allowed.
    EXPECT_GT(peak(TavrinMotion::zodizBump()), 1.05);
    EXPECT_LE(peak(TavrinMotion::zodizClose()), 1.0 + 1e-9);
    for (const auto& curve : {TavrinMotion::standard(), TavrinMotion::zodizOpen(), TavrinMotion::zodizClose(),
                              TavrinMotion::zodizBump()}) {
        SCOPED_TRACE(curve.response);
        EXPECT_DOUBLE_EQ(curve.progress(0), 0);
        // Just before the settle time the spring must be within 0.002 of its target. At the settle
        // time it is set to exactly 1, and this bound keeps that last jump too small to see.
        EXPECT_NEAR(curve.progress(curve.settleTime() * 0.999), 1, 2e-3);
        EXPECT_DOUBLE_EQ(curve.progress(curve.settleTime()), 1);
        EXPECT_GT(curve.settleTime(), curve.response);
        EXPECT_LT(curve.settleTime(), 2.0);
    }
}

TEST(TavrinMotionTests, AnimatedValueFollowsItsCurveFromItsStart) {
    const TavrinAnimatedValue value{10, 20, 5.0, TavrinMotion::slow()};
    // The animation goes from 10 to 20, starting at 5.0 and lasting 0.6. Before the start it holds
    // 10, and at 5.3 it is halfway, at 15. The end is sampled at 5.61 because 5.0 + 0.6 may round
    // to either side of 5.6.
    EXPECT_DOUBLE_EQ(value.valueAt(4.0), 10);
    EXPECT_NEAR(value.valueAt(5.3), 15, 1e-9);
    EXPECT_FALSE(value.isFinished(5.3));
    EXPECT_NEAR(value.valueAt(5.61), 20, 1e-9);
    EXPECT_TRUE(value.isFinished(5.61));
}

} // namespace
