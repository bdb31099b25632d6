/*
 * Feeds cleanup progress through a shared context to the ring and the percent text, and checks
 * that the two appear, vanish and count alike. No value means no cleanup, whereas 0.0 is a cleanup
 * that has just begun. The last test steps the base fixture's loop to follow the arc between two
 * values.
 */
#include "Core/Modules/TavrinContext.h"
#include "Features/ZodizOverlay/Views/Components/ZodizCleanupPercentObserver.h"
#include "Features/ZodizOverlay/Views/Components/ZodizCleanupRingObserver.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinRing.h"
#include "Shared/UIComponents/Views/ViewTestTiming.h"
#include "Support/ViewRendering.h"

#include <QAccessible>
#include <QRegularExpression>

#include <limits>

namespace {

using namespace tavrin::testing;

// The number in a text such as "Cleaning, 42 %" or "42 %".
int numberIn(const QString& text) {
    // The sign is part of the match, so a text showing "-1" is not mistaken for 1. Without digits
    // the result is -1, which no case expects, so a missing number fails the comparison.
    const auto match = QRegularExpression(QStringLiteral("-?\\d+")).match(text);
    return match.hasMatch() ? match.captured().toInt() : -1;
}

class ZodizCleanupIndicatorsTests : public ViewTimingTest {
protected:
    // The observers are locals of the test bodies, so they are gone before the context they were
    // built on.
    TavrinContext context;
};

TEST_F(ZodizCleanupIndicatorsTests, BothAreEmptyWhileNoCleanupRuns) {
    ZodizCleanupRingObserver ring(context);
    ZodizCleanupPercentObserver percent(context);
    EXPECT_TRUE(ring.isEmpty());
    EXPECT_TRUE(percent.isEmpty());
    EXPECT_EQ(ring.sizeHint(), QSize(0, 0));
    EXPECT_EQ(percent.sizeHint(), QSize(0, 0));

    context.cleanupProgress.set(0.0);
    EXPECT_FALSE(ring.isEmpty());
    EXPECT_FALSE(percent.isEmpty());
    EXPECT_EQ(ring.sizeHint(), QSize(14, 18));
    ring.resize(ring.sizeHint());
    percent.resize(percent.sizeHint());
    // The 14 point ring is centred in the 18 point height, which leaves 2 above and below.
    EXPECT_EQ(ring.ring()->geometry(), QRect(0, 2, 14, 14));
    EXPECT_EQ(ring.ring()->lineWidth(), 2.5);
    EXPECT_EQ(ring.ring()->phase(), TavrinRing::Phase::work);
    saveViewImage(renderWidget(ring), QStringLiteral("ZodizCleanupRingObserver"), QStringLiteral("0"));
    saveViewImage(renderWidget(percent), QStringLiteral("ZodizCleanupPercentObserver"), QStringLiteral("0"));

    context.cleanupProgress.set(std::nullopt);
    EXPECT_TRUE(ring.isEmpty());
    EXPECT_TRUE(percent.isEmpty());
}

TEST_F(ZodizCleanupIndicatorsTests, TheRingsLabelAndThePercentAgree) {
    ZodizCleanupRingObserver ring(context);
    ZodizCleanupPercentObserver percent(context);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double progress;
        int shown;
        double arc;
    };
    // The number is cut, not rounded: 0.999 shows 99, so 100 is kept for a finished cleanup. The
    // arc keeps the exact fraction. Both clamp to the range from 0 to 1, and NaN counts as 0.
    const Case cases[] = {
        {"below one percent", 0.004, 0, 0.004},
        {"rounded down", 0.999, 99, 0.999},
        {"done", 1, 100, 1},
        {"past done", 3, 100, 1},
        {"not a number", nan, 0, 0},
        {"negative", -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case appears afresh, so the arc starts where the cleanup stands.
        context.cleanupProgress.set(std::nullopt);
        // Going from no value to a value sets the arc at once. From one value to another it would
        // glide, and the exact comparison below would read a point on the way.
        context.cleanupProgress.set(c.progress);
        EXPECT_EQ(numberIn(ring.accessibleName()), c.shown) << ring.accessibleName().toStdString();
        EXPECT_EQ(numberIn(percent.text()), c.shown) << percent.text().toStdString();
        EXPECT_DOUBLE_EQ(ring.ring()->progress(), c.arc);
    }
    // The ring's label speaks; the percent beside it is skipped.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&percent)->state().invisible);
}

TEST_F(ZodizCleanupIndicatorsTests, TheArcGlidesLinearlyAndTheClockStopsAfterwards) {
    ZodizCleanupRingObserver ring(context);
    ring.resize(14, 18);
    ring.show();
    context.cleanupProgress.set(0.2);
    EXPECT_FALSE(ring.frameClock().isTicking()) << "appearing is not a glide";
    context.cleanupProgress.set(0.8);
    EXPECT_TRUE(ring.frameClock().isTicking());
    loop.advance(0.15);
    // Half way in time is half way in value: from 0.2 to 0.8 the middle is 0.5. The tolerance is a
    // tenth of the 0.6 span.
    EXPECT_NEAR(ring.ring()->progress(), 0.5, 0.06);
    loop.advance(0.2);
    EXPECT_DOUBLE_EQ(ring.ring()->progress(), 0.8);
    // The arc has arrived by now; the extra time lets the clock stop.
    loop.advance(0.1);
    EXPECT_FALSE(ring.frameClock().isTicking());
    saveViewImage(renderWidget(ring), QStringLiteral("ZodizCleanupRingObserver"), QStringLiteral("80"));
    // The same value again starts nothing.
    context.cleanupProgress.set(0.8);
    EXPECT_FALSE(ring.frameClock().isTicking());
}

} // namespace
