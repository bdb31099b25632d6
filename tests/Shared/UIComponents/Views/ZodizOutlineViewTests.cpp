/*
 * Checks the outline view as a still picture and in motion. The fixture puts it on virtual time,
 * so a glide moves only when the test advances the loop, and its middle and end can be looked at
 * without waiting.
 */
#include "Shared/UIComponents/Views/ZodizOutlineView.h"

#include "Support/ViewRendering.h"
#include "ViewTestTiming.h"

namespace {

using namespace tavrin::testing;

class ZodizOutlineViewTests : public ViewTimingTest {};

TEST_F(ZodizOutlineViewTests, FillsTheSilhouetteAndLeavesTheCornersClear) {
    ZodizOutlineView outline;
    outline.setFillColor(QColor(0, 0, 0));
    outline.setShape(TavrinZodizShape(10, 12));
    const QImage picture = renderWidget(outline, QSize(200, 40));
    saveViewImage(picture, QStringLiteral("ZodizOutlineView"), QStringLiteral("closed"));
    EXPECT_TRUE(colorsClose(colorAt(picture, {100, 20}), QColor(0, 0, 0, 255)));
    EXPECT_EQ(colorAt(picture, {100, 0}).alpha(), 255); // the top edge runs the full width…
    EXPECT_GT(colorAt(picture, {5, 0}).alpha(), 100);
    // Row 20 meets the straight sides: the upper curve of radius 10 ends above it, and the lower
    // one of radius 12 starts at 40 - 12 = 28.
    EXPECT_EQ(colorAt(picture, {3, 20}).alpha(), 0); // …then the sides stand inside
    EXPECT_EQ(colorAt(picture, {196, 20}).alpha(), 0);
    EXPECT_EQ(colorAt(picture, {11, 39}).alpha(), 0); // rounded bottom corners
    EXPECT_EQ(colorAt(picture, {188, 39}).alpha(), 0);
    EXPECT_EQ(colorAt(picture, {100, 39}).alpha(), 255);

    // A rectangle without width gives an empty path, not a folded outline.
    EXPECT_TRUE(zodizShapePath(TavrinZodizShape(10, 12), QRectF(0, 0, 0, 40)).isEmpty());
}

TEST_F(ZodizOutlineViewTests, ARadiusChangeGlidesAndThenTheClockStops) {
    ZodizOutlineView outline;
    outline.resize(200, 40);
    outline.show();
    outline.setShape(TavrinZodizShape(6, 14));
    const QImage before = renderWidget(outline);
    outline.animateTo(TavrinZodizShape(10, 20), TavrinMotion::slow());
    EXPECT_TRUE(outline.frameClock().isTicking());

    loop.advance(0.3);
    // Strictly between the old and new radii at 0.3 s: the shape neither jumped to its target nor
    // waited at its start.
    const auto midway = outline.shape();
    EXPECT_GT(midway.upperCornerRadius(), 6);
    EXPECT_LT(midway.upperCornerRadius(), 10);
    EXPECT_GT(midway.lowerCornerRadius(), 14);
    EXPECT_LT(midway.lowerCornerRadius(), 20);
    const QImage during = renderWidget(outline);
    EXPECT_TRUE(framesDiffer(before, during));

    loop.advance(0.5);
    EXPECT_FALSE(outline.isAnimating());
    // A clock left ticking would go on asking for frames after the shape had settled.
    EXPECT_FALSE(outline.frameClock().isTicking());
    // Exact equality: the glide must land on the target itself, not merely close to it.
    EXPECT_EQ(outline.shape(), TavrinZodizShape(10, 20));
    saveViewImage(renderWidget(outline), QStringLiteral("ZodizOutlineView"), QStringLiteral("expanded"));
}

} // namespace
