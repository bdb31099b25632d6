/*
 * Checks the conversions between Qt's coordinates, with y growing downwards, the system's, with y
 * growing upwards from the primary screen's bottom left corner, and the X server's pixels. The
 * tables are run in both directions, so each conversion must also undo its counterpart exactly.
 */
#include "Platform/Linux/Qt/QtScreenCoordinates.h"

#include <gtest/gtest.h>

namespace coords = platform::QtScreenCoordinates;
using platform::Point;
using platform::Rect;

TEST(QtScreenCoordinates, FlipsAboutThePrimaryScreensBottomEdge) {
    struct Case {
        const char* name;
        QRect primary;
        QRect qt;
        Rect system;
    };
    // The system's y is the primary's bottom edge less the rectangle's own bottom edge. For the
    // taller screen that is 982 - 1200 = -218; for the primary below another, 2160 - 1080 = 1080.
    // x is counted from the primary's left edge, hence 0 - 1280 = -1280.
    const Case cases[] = {
        {"the primary itself", {0, 0, 1512, 982}, {0, 0, 1512, 982}, {0, 0, 1512, 982}},
        {"a taller screen to the right, tops aligned",
         {0, 0, 1512, 982},
         {1512, 0, 1920, 1200},
         {1512, -218, 1920, 1200}},
        {"a screen above the primary", {0, 1080, 1920, 1080}, {0, 0, 1920, 1080}, {0, 1080, 1920, 1080}},
        {"primary not at Qt's origin", {1280, 0, 1920, 1080}, {0, 56, 1280, 1024}, {-1280, 0, 1280, 1024}},
        {"a panel at the top centre", {0, 0, 1512, 982}, {612, 0, 288, 76}, {612, 906, 288, 76}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coords::toSystem(c.qt, c.primary), c.system) << c.name;
        EXPECT_EQ(coords::toQt(c.system, c.primary), c.qt) << c.name;
    }
}

TEST(QtScreenCoordinates, PointsTopRowToScreenHeight) {
    const QRect primary(0, 0, 1512, 982);
    EXPECT_EQ(coords::toSystem(QPointF(756, 0), primary), (Point{756, 982}));
    EXPECT_EQ(coords::toSystem(QPointF(756, 37), primary), (Point{756, 945}));
    EXPECT_EQ(coords::toQt(Point{756, 945}, primary), QPointF(756, 37));
    // A point in a window needs just the window's height: 264 - 60 = 204, and x stays.
    EXPECT_EQ(coords::windowPointToSystem(QPointF(10, 60), 264), (Point{10, 204}));
}

TEST(QtScreenCoordinates, ScalesToTheServersPixelsFromTheScreensCorner) {
    struct Case {
        const char* name;
        coords::ScreenScale screen;
        QPointF qt;
        QPointF native;
    };
    // Only the distance from the screen's corner is scaled, not the corner itself: 1512 + (1600 -
    // 1512) × 2 = 1688, and 982 + (1082 - 982) × 1.5 = 1132.
    const Case cases[] = {
        {"unscaled", {{0, 0}, 1}, {756, 37}, {756, 37}},
        {"twice, at the origin", {{0, 0}, 2}, {756, 37}, {1512, 74}},
        {"twice, a screen to the right", {{1512, 0}, 2}, {1600, 10}, {1688, 20}},
        {"one and a half, a screen below", {{0, 982}, 1.5}, {100, 1082}, {150, 1132}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coords::toNative(c.qt, c.screen), c.native) << c.name;
        EXPECT_EQ(coords::fromNative(c.native, c.screen), c.qt) << c.name;
    }
}
