/*
 * Works out a segmented control's sizes, label parts, colours and key movement from plain values,
 * keeping no state. Widths build up in order: the visible parts give a label width, side padding
 * makes that a segment width, and the list of segment widths feeds the row layout. The thumb is
 * then mixed from two of the resulting rectangles. When the row fills its width, the list supplies
 * only the number of segments.
 */
#include "Shared/UIComponents/DesignSystem/Components/SegmentedControlLayout.h"

#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

#include <algorithm>
#include <numeric>

namespace SegmentedControlLayout {

double trackHeight(bool isWindow) {
    return isWindow ? TavrinTokens::Height::segmentedWindow : TavrinTokens::Height::segmented;
}

double segmentHeight(bool isWindow) {
    return trackHeight(isWindow) - 2 * kTrackPadding;
}

Parts parts(bool hasSymbol, bool hasCount, bool showsTitles) {
    return {hasSymbol, !hasSymbol || showsTitles, hasCount};
}

double labelWidth(const Parts& parts, const PartWidths& widths) {
    double total = 0;
    int pieces = 0;
    const auto add = [&](bool shown, double width) {
        if (shown) {
            total += std::max(width, 0.0);
            ++pieces;
        }
    };
    add(parts.icon, widths.icon);
    add(parts.title, widths.title);
    add(parts.count, widths.count);
    // Spacing falls between pieces only: widths 12, 40 and 8 make 60 + 2 × 5 = 70, and no pieces
    // make 0 rather than -5.
    return total + kLabelSpacing * std::max(pieces - 1, 0);
}

double naturalSegmentWidth(double labelWidth) {
    return std::max(labelWidth, 0.0) + 2 * kSegmentPadding;
}

TavrinTextStyle titleStyle(bool usesMetricFont, bool selected) {
    // Selection is ignored here, so a metric title keeps one style in both states.
    if (usesMetricFont) {
        return kMetricTitleStyle;
    }
    return selected ? TavrinTextStyle::calloutStrong : TavrinTextStyle::callout;
}

std::string countText(long long count) {
    return std::to_string(count);
}

std::string tooltip(const std::optional<std::string>& help, const std::string& title, bool showsTitles) {
    // Help that is present but empty is returned as it is, so it also keeps a hidden title from
    // showing.
    if (help.has_value()) {
        return *help;
    }
    return showsTitles ? std::string() : title;
}

double naturalWidth(const std::vector<double>& naturalSegmentWidths) {
    return std::accumulate(naturalSegmentWidths.begin(), naturalSegmentWidths.end(), 0.0) + 2 * kTrackPadding;
}

Geometry layout(const std::vector<double>& naturalSegmentWidths, bool fillsWidth, double offeredWidth,
                bool isWindow) {
    const double height = trackHeight(isWindow);
    const double inner = segmentHeight(isWindow);
    const double offered = std::max(offeredWidth, 0.0);
    Geometry geometry;
    geometry.segments.reserve(naturalSegmentWidths.size());

    // An empty row goes to the natural layout below, which also keeps the division by the count
    // away from zero.
    if (fillsWidth && !naturalSegmentWidths.empty()) {
        geometry.track = {0, 0, std::max(offered, 2 * kTrackPadding), height};
        // With 306 offered, three segments get 300 / 3 = 100 each, at x 3, 103 and 203. With less
        // than 6 offered, the track stays 6 wide and the segments have no width.
        const double share =
            std::max(offered - 2 * kTrackPadding, 0.0) / static_cast<double>(naturalSegmentWidths.size());
        double x = kTrackPadding;
        for (std::size_t i = 0; i < naturalSegmentWidths.size(); ++i) {
            geometry.segments.push_back({x, kTrackPadding, share, inner});
            x += share;
        }
        return geometry;
    }

    const double width = naturalWidth(naturalSegmentWidths);
    // A row offered more room than it needs stands in the middle of it, as a
    // fixed-size view does in a wider frame.
    const double left = std::max((offered - width) / 2, 0.0);
    // With 200 offered and a row of 146, the track starts at 27 and its first segment at 30. A row
    // wider than the offer starts at 0 and keeps its full width.
    geometry.track = {left, 0, width, height};
    double x = left + kTrackPadding;
    for (const double natural : naturalSegmentWidths) {
        geometry.segments.push_back({x, kTrackPadding, natural, inner});
        x += natural;
    }
    return geometry;
}

platform::Rect thumbFrame(const platform::Rect& from, const platform::Rect& to, double progress) {
    // Progress is not limited, so 1.1 on the way from x 0 to x 100 gives 110; the size overshoots
    // in the same way.
    const auto mix = [progress](double a, double b) { return a + (b - a) * progress; };
    return {mix(from.x, to.x), mix(from.y, to.y), mix(from.width, to.width), mix(from.height, to.height)};
}

TavrinRGB trackFill(const TavrinTheme& theme) {
    return theme.control();
}

TavrinRGB border(const TavrinTheme& theme) {
    return theme.hairline();
}

TavrinRGB thumbFill(const TavrinTheme& theme) {
    return theme.controlOn();
}

TavrinRGB thumbShadow(const TavrinTheme& theme) {
    return {0, 0, 0, theme.isLight() ? 0.15 : 0.0};
}

TavrinRGB labelColor(const TavrinTheme& theme, bool selected) {
    return selected ? theme.textPrimary() : theme.textSecondary();
}

TavrinRGB countColor(const TavrinTheme& theme) {
    return theme.textTertiary();
}

std::optional<std::size_t> steppedIndex(std::optional<std::size_t> current, std::size_t count, int step) {
    if (count == 0) {
        return std::nullopt;
    }
    // An index beyond the end, such as one kept from a longer row, counts as no choice. A step of
    // 0 then picks the first segment.
    if (!current.has_value() || *current >= count) {
        return step >= 0 ? std::size_t{0} : count - 1;
    }
    if (step > 0) {
        return std::min(*current + 1, count - 1);
    }
    if (step < 0) {
        // The index is unsigned, so subtracting at 0 would wrap to a huge value.
        return *current == 0 ? 0 : *current - 1;
    }
    return current;
}

} // namespace SegmentedControlLayout
