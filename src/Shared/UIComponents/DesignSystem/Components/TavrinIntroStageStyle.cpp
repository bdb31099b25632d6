/*
 * Computes the geometry and shadow strengths of the intro stage's props from the header's
 * constants. The functions keep no state; windowSize builds on windowContentSize, so both scale
 * the content alike.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinIntroStageStyle.h"

#include <algorithm>
#include <numeric>

namespace TavrinIntroStageStyle {

double wallpaperAccentOpacity(const TavrinTheme& theme) {
    return theme.isLight() ? 0.22 : 0.32;
}

Shadow windowShadow(const TavrinTheme& theme) {
    return {theme.isLight() ? 0.12 : 0.35, 14, 6};
}

Shadow calloutShadow(const TavrinTheme& theme) {
    return {theme.isLight() ? 0.12 : 0.35, 8, 3};
}

std::vector<platform::Rect> menuBarPlaceholders(double width) {
    std::vector<platform::Rect> bars;
    const double y = (menuBarHeight - barHeight) / 2;
    double x = barInset;
    // After this loop x stands one gap past the last bar: 12 + 124 + 4 × 12 = 184.
    for (const double w : leadingBars) {
        bars.push_back({x, y, w, barHeight});
        x += w + barSpacing;
    }
    // The flexible spacer shrinks to nothing before the groups overlap.
    const double leadingEnd = x;
    // The subtraction is unsigned, so trailingBars must hold at least one bar. Here the group is
    // 18 + 34 + 12 = 64 wide.
    const double trailingWidth = std::accumulate(trailingBars.begin(), trailingBars.end(), 0.0) +
                                 barSpacing * (trailingBars.size() - 1);
    // At width 300 the group starts at 300 - 12 - 64 = 224. Below 260 it stays at 184 and runs
    // past the trailing inset.
    x = std::max(leadingEnd, width - barInset - trailingWidth);
    for (const double w : trailingBars) {
        bars.push_back({x, y, w, barHeight});
        x += w + barSpacing;
    }
    return bars;
}

platform::Rect restingZodiz(double width) {
    return {(width - restingZodizWidth) / 2, 0, restingZodizWidth, restingZodizHeight};
}

platform::Size windowContentSize(platform::Size design, double scale) {
    const double s = std::max(0.0, scale);
    return {std::max(0.0, design.width) * s, std::max(0.0, design.height) * s};
}

platform::Size windowSize(platform::Size design, double scale) {
    const platform::Size content = windowContentSize(design, scale);
    // A 400 × 300 design at scale 0.5 gives 200 × (22 + 1 + 150) = 200 × 173.
    return {content.width, titleBarHeight + dividerHeight + content.height};
}

platform::Rect windowTitleRect(double windowWidth) {
    const double dots = 3 * dotSize + 2 * titleSpacing;
    // The dots take 31, so x is 9 + 31 + 5 = 45 and a window 200 wide leaves the title 110.
    const double x = titleInset + dots + titleSpacing;
    return {x, 0, std::max(0.0, windowWidth - 2 * x), titleBarHeight};
}

platform::Size calloutSize(platform::Size text) {
    return {text.width + 2 * calloutHorizontalInset, text.height + 2 * calloutVerticalInset};
}

platform::Size keySize(platform::Size label) {
    return {std::max(keyMinimumLabelWidth, label.width) + 2 * keyInset, std::max(keyHeight, label.height)};
}

} // namespace TavrinIntroStageStyle
