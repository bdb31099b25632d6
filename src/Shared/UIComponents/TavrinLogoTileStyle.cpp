/*
 * Turns a theme and a side length into the finished measurements and colours of the tile; the
 * theme decides the colours and the side the sizes, and nothing is kept between calls.
 */
#include "Shared/UIComponents/TavrinLogoTileStyle.h"

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/TavrinLogoShape.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCornerRatio = 0.224;
constexpr double kBorderRatio = 0.02;
constexpr double kMinBorder = 0.5;
constexpr double kMarkRatio = 0.62;
// The mark sits this share of the side above the centre: optically centred,
// since its heavy bar is at the top.
constexpr double kMarkLift = 0.02;
constexpr double kSheenOpacity = 0.06;
constexpr double kSheenDepth = 0.2;

TavrinRGB bytes(int red, int green, int blue, double alpha = 1) {
    return {red / 255.0, green / 255.0, blue / 255.0, alpha};
}

} // namespace

namespace TavrinLogoTileStyle {

TavrinLogoTileLook look(const TavrinTheme& theme, double side) {
    // Infinity counts as 0 too, so no later product can be infinite or NaN. The border still comes
    // out at its minimum of 0.5.
    const double s = std::isfinite(side) && side > 0 ? side : 0;
    TavrinLogoTileLook look;
    look.cornerRadius = kCornerRatio * s;
    // The minimum takes over below a side of 25, where 0.02 × 25 = 0.5.
    look.borderWidth = std::max(kBorderRatio * s, kMinBorder);
    look.border = theme.hairline();
    if (theme.isLight()) {
        look.groundTop = bytes(243, 243, 245);
        look.groundBottom = look.groundTop;
        look.sheen = bytes(255, 255, 255, 0);
    } else {
        look.groundTop = bytes(27, 28, 32);
        look.groundBottom = bytes(14, 15, 18);
        look.sheen = bytes(255, 255, 255, kSheenOpacity);
    }
    look.sheenDepth = kSheenDepth;
    const double mark = kMarkRatio * s;
    // For a side of 100 the mark is 62 square with its left edge at 19 and its top at 19 − 2 = 17.
    look.mark = {(s - mark) / 2, (s - mark) / 2 - kMarkLift * s, mark, mark};
    look.markColor = TavrinLogoShape::markColor(theme);
    return look;
}

} // namespace TavrinLogoTileStyle
