/*
 * Renders the logo tile and samples single pixels to check its ground, mark, border and rounded
 * corners under each theme. Sample points are chosen for a tile of side 104, so most of the
 * coordinates hold for that size only. The theme is set on the tile through ViewEnvironment before
 * it is rendered, and the last test covers size, default look and accessible name without
 * rendering.
 */
#include "Shared/UIComponents/Views/TavrinLogoIconView.h"

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace {

using namespace tavrin::testing;

class TavrinLogoIconViewTests : public ::testing::Test {
protected:
    TavrinLogoIconViewTests() { qtTestApp(); }
};

// A point inside the mark's bar, away from its edges, in a tile of side `side`.
QPoint insideTheBar(const TavrinLogoIconView& tile) {
    // The rectangle comes from the look the tile itself uses, so the point follows the tile's
    // size. A mark starting at 20 and 64 wide, for instance, gives 20 + 0.25 * 64 = 36.
    const auto mark = tile.look().mark;
    return {static_cast<int>(mark.x + 0.25 * mark.width), static_cast<int>(mark.y + 0.25 * mark.height)};
}

TEST_F(TavrinLogoIconViewTests, DrawsTheMarkOnTheGroundOfEachAppearance) {
    struct Case {
        const char* appearance;
        const TavrinTheme& theme;
        QColor groundNearBottom;
        QColor mark;
    };
    const Case cases[] = {
        {"light", TavrinTheme::light(), QColor(243, 243, 245), QColor(28, 28, 30)},
        {"dark", TavrinTheme::dark(), QColor(15, 16, 19), QColor(242, 242, 245)},
        {"liquid", TavrinTheme::liquid(), QColor(15, 16, 19), QColor(242, 242, 245)},
    };
    for (const auto& c : cases) {
        // Names the appearance in each failure, as the checks below are the same for all rows.
        SCOPED_TRACE(c.appearance);
        TavrinLogoIconView tile(104);
        ViewEnvironment::setTheme(&tile, c.theme);
        const QImage picture = renderWidget(tile);
        saveViewImage(picture, QStringLiteral("TavrinLogoIconView"), QStringLiteral("104"),
                      QString::fromLatin1(c.appearance));
        EXPECT_EQ(picture.size(), QSize(104, 104));
        EXPECT_EQ(colorAt(picture, {0, 0}).alpha(), 0); // rounded corners
        EXPECT_EQ(colorAt(picture, {103, 103}).alpha(), 0);
        // Column 10 is beside the mark, and row 96 of 104 is about 92 % of the way down, near the
        // lower end of the gradient.
        EXPECT_TRUE(colorsClose(colorAt(picture, {10, 96}), c.groundNearBottom, 3));
        EXPECT_TRUE(colorsClose(colorAt(picture, insideTheBar(tile)), c.mark, 2));
        // Below the stem's point the ground shows again.
        EXPECT_FALSE(colorsClose(colorAt(picture, {52, 88}), c.mark, 40));
    }
}

TEST_F(TavrinLogoIconViewTests, TheDarkGroundCarriesASheenAtTheTopOnly) {
    TavrinLogoIconView tile(104);
    ViewEnvironment::setTheme(&tile, TavrinTheme::dark());
    const QImage picture = renderWidget(tile);
    // Just under the border the sheen lifts the gradient's top colour (27, 28,
    // 32) by about 5 % towards white; past a fifth of the side it is gone.
    const QColor top = colorAt(picture, {52, 4});
    // Lifting red 27 by 5 % of its distance to 255 gives about 38, inside the range of 34 to 46.
    // Without the sheen it would stay near 27 and fail the lower bound.
    EXPECT_GE(top.red(), 34);
    EXPECT_LE(top.red(), 46);
    // A fifth of 104 is 20.8, so row 30 is past the sheen and shows the plain gradient, already a
    // little darker than at the top.
    const QColor belowSheen = colorAt(picture, {10, 30});
    EXPECT_TRUE(colorsClose(belowSheen, QColor(24, 25, 29), 3));
}

TEST_F(TavrinLogoIconViewTests, IncreasedContrastStrengthensOnlyTheBorder) {
    // A copy, so that raising the contrast leaves the dark theme used by the plain tile as it is.
    TavrinTheme contrast = TavrinTheme::dark();
    contrast.increaseContrast = true;
    TavrinLogoIconView plain(104);
    ViewEnvironment::setTheme(&plain, TavrinTheme::dark());
    TavrinLogoIconView strong(104);
    ViewEnvironment::setTheme(&strong, contrast);
    const QImage a = renderWidget(plain);
    const QImage b = renderWidget(strong);
    EXPECT_FALSE(colorsClose(colorAt(a, {52, 0}), colorAt(b, {52, 0}), 4)); // on the 2.08-point border
    // Compared without tolerance: both tiles are drawn alike, so any difference at the centre or
    // on the ground means the contrast setting reached beyond the border.
    EXPECT_EQ(colorAt(a, {52, 52}), colorAt(b, {52, 52}));
    EXPECT_EQ(colorAt(a, {10, 96}), colorAt(b, {10, 96}));
}

TEST_F(TavrinLogoIconViewTests, KeepsItsSideAndReadsAsTheProductName) {
    for (const double side : {14.0, 16.0, 18.0, 104.0}) {
        TavrinLogoIconView tile(side);
        EXPECT_EQ(tile.size(), QSize(static_cast<int>(side), static_cast<int>(side)));
        EXPECT_EQ(tile.sizeHint(), tile.size());
    }
    TavrinLogoIconView tile(16);
    tile.setTileSize(104);
    EXPECT_EQ(tile.size(), QSize(104, 104));
    // Resizing has to renew the look as well as the widget's size. No theme was set on this tile,
    // so the match also fixes dark as the default.
    EXPECT_EQ(tile.look(), TavrinLogoTileStyle::look(TavrinTheme::dark(), 104));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&tile);
    // Ends the test before the pointer is used on the next line.
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Tavrin"));
}

} // namespace
