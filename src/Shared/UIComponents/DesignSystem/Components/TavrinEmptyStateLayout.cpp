/*
 * Supplies an empty state's text colours and line limit, and adds up the height of its stack.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinEmptyStateLayout.h"

#include <algorithm>

namespace TavrinEmptyStateLayout {

namespace {
constexpr int kNotchMessageLines = 2;
}

std::optional<int> messageLineLimit(bool isWindow) {
    if (isWindow) {
        return std::nullopt;
    }
    return kNotchMessageLines;
}

TavrinRGB titleColor(const TavrinTheme& theme) {
    return theme.textPrimary();
}

TavrinRGB messageColor(const TavrinTheme& theme) {
    return theme.textSecondary();
}

double stackHeight(double titleHeight, std::optional<double> messageHeight,
                   std::optional<double> actionHeight) {
    double height = tileSize + spacing + std::max(titleHeight, 0.0);
    // Each item brings the gap above it, so one present with height 0 still adds spacing; a
    // negative height counts as 0.
    for (const auto& item : {messageHeight, actionHeight}) {
        if (item) {
            height += spacing + std::max(*item, 0.0);
        }
    }
    return height;
}

} // namespace TavrinEmptyStateLayout
