#pragma once

#include "ButtonViewTestSupport.h"
#include "ControlTestSupport.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRect>
#include <cmath>

// Pixels of the surface view tests: themes with opaque fills, so a sampled
// pixel shows a state's colour plainly, and where the ink of a text ends.
namespace surfaceviewtest {

// The dark theme with every fill and line these views draw made opaque and
// told apart.
inline TavrinTheme surfaceTheme(const TavrinTheme& base = TavrinTheme::dark()) {
    TavrinTheme theme = base;
    theme.neutrals.cardRaised = {0.2, 0.25, 0.6, 1};
    theme.neutrals.control = {0.25, 0.3, 0.8, 1};
    theme.neutrals.controlOn = {0.1, 0.55, 0.3, 1};
    theme.neutrals.windowCard = {0.45, 0.2, 0.5, 1};
    theme.neutrals.hairline = {0.9, 0.2, 0.2, 1};
    theme.neutrals.strongLine = {0.2, 0.9, 0.2, 1};
    return theme;
}

// The rightmost column in `region` with a pixel that differs from `ground`
// by more than `tolerance` (the sum of channel differences); -1 when none.
inline int inkRightEdge(const QImage& image, const QRect& region, const QColor& ground, int tolerance = 60) {
    const QRect area = region.intersected(image.rect());
    for (int x = area.right(); x >= area.left(); --x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (controltest::colourDistance(tavrin::testing::colorAt(image, {x, y}), ground) > tolerance) {
                return x;
            }
        }
    }
    return -1;
}

// Whether some pixel in `region` is within `tolerance` of `color`.
inline bool showsColour(const QImage& image, const QRect& region, const QColor& color, int tolerance = 40) {
    const QRect area = region.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (controltest::colourDistance(tavrin::testing::colorAt(image, {x, y}), color) <= tolerance) {
                return true;
            }
        }
    }
    return false;
}

inline double textWidth(const QString& text, const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

} // namespace surfaceviewtest
