/*
 * Checks the icon tile in two ways: its painted pixels against the outline that
 * `ControlPainting::roundedShape` computes, and its state as accessibility clients see it. `side`
 * sorts each pixel by its position relative to the outline, which lets the first test be strict
 * everywhere except on the antialiased edge.
 */
#include "ButtonViewTestSupport.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"

#include <QAccessible>

namespace {

using namespace tavrin::testing;

class TavrinIconTileViewTests : public ButtonViewTest {};

// Whether the pixel's whole square lies inside (1), outside (-1) or across
// (0) the edge of `shape`.
int side(const QPainterPath& shape, int x, int y) {
    // Counts the pixel's corners that the path contains: 4 means inside, 0 outside, and 1 to 3
    // mean that the edge crosses it.
    int inside = 0;
    for (const QPointF corner :
         {QPointF(x, y), QPointF(x + 1, y), QPointF(x, y + 1), QPointF(x + 1, y + 1)}) {
        inside += shape.contains(corner) ? 1 : 0;
    }
    return inside == 4 ? 1 : (inside == 0 ? -1 : 0);
}

TEST_F(TavrinIconTileViewTests, TheTileFillsItsContinuousCornerShapeAndNothingElse) {
    ViewEnvironment::setTheme(&host, opaqueTheme());
    // Large, so the continuous corner and a circular one lie pixels apart.
    TavrinIconTile tile(QStringLiteral("sparkles"), 120, false, &host);
    const QImage picture = renderWidget(tile);
    saveViewImage(picture, QStringLiteral("TavrinIconTile"), QStringLiteral("large"));
    // The corner radius grows with the tile: 7 at size 26, about 32.3 at 120, so the 50 by 50 scan
    // covers the whole corner.
    const QPainterPath shape = ControlPainting::roundedShape(QRectF(0, 0, 120, 120), 120.0 * 7 / 26);
    int wrong = 0;
    // The top-leading corner, where the two corner styles part.
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            const int where = side(shape, x, y);
            const int alpha = colorAt(picture, {x, y}).alpha();
            // Edge pixels (0) may have any alpha.
            if ((where < 0 && alpha > 16) || (where > 0 && alpha < 240)) {
                ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(TavrinIconTileViewTests, ScreenReadersSkipTheTileSelectedOrNot) {
    host.show();
    for (const bool selected : {false, true}) {
        TavrinIconTile tile(QStringLiteral("tray"), 26, selected, &host);
        tile.show();
        ASSERT_TRUE(tile.isVisible());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&tile);
        ASSERT_NE(accessible, nullptr);
        // The widget itself is visible at this point, so the state must come from the tile's
        // accessibility and not from a hidden widget.
        EXPECT_TRUE(accessible->state().invisible);
        EXPECT_TRUE(accessible->text(QAccessible::Name).isEmpty());
    }
}

} // namespace
