#include "Shared/UIComponents/DesignSystem/Components/TavrinCardHeaderLayout.h"

#include <algorithm>

namespace TavrinCardHeaderLayout {

double columnWidth(double rowWidth, double idealColumnWidth, std::optional<double> trailingWidth) {
    // The spacer sits between two gaps of the row; trailing content adds its
    // own width and the gap before it.
    double taken = textLeading() + spacing + minimumSpacer;
    if (trailingWidth) {
        taken += spacing + std::max(*trailingWidth, 0.0);
    }
    const double room = std::max(rowWidth - taken, 0.0);
    return std::clamp(idealColumnWidth, 0.0, room);
}

Frames frames(double rowWidth, double columnWidth, double titleHeight, double subtitleHeight,
              std::optional<platform::Size> trailing) {
    Frames result;
    const double columnHeight = titleHeight + lineSpacing + subtitleHeight;
    const double trailingHeight = trailing ? trailing->height : 0;
    result.height = std::max({tileSize, columnHeight, trailingHeight});
    const auto centred = [&](double h) { return (result.height - h) / 2; };

    result.tile = {0, centred(tileSize), tileSize, tileSize};
    const double top = centred(columnHeight);
    result.title = {textLeading(), top, columnWidth, titleHeight};
    result.subtitle = {textLeading(), top + titleHeight + lineSpacing, columnWidth, subtitleHeight};
    if (trailing) {
        // Pushed to the right edge, yet never closer to the text than the
        // spacer and its gaps allow.
        const double earliest = textLeading() + columnWidth + 2 * spacing + minimumSpacer;
        const double x = std::max(rowWidth - trailing->width, earliest);
        result.trailing = {x, centred(trailing->height), trailing->width, trailing->height};
    }
    return result;
}

} // namespace TavrinCardHeaderLayout
