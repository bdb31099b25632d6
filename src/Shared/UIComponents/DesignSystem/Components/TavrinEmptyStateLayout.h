#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <optional>

// The block that stands in for a list or page with nothing to show: an icon
// tile, a title, an optional message and an optional action, stacked and
// centred in all the space offered.
namespace TavrinEmptyStateLayout {

// The same in the notch and in the hub window.
inline constexpr double tileSize = 40;
// Between every two items of the stack.
inline constexpr double spacing = TavrinTokens::Space::s;
inline constexpr TavrinTextStyle titleStyle = TavrinTextStyle::headline;
inline constexpr TavrinTextStyle messageStyle = TavrinTextStyle::callout;

// Two lines in the notch, as many as it needs in the hub window.
std::optional<int> messageLineLimit(bool isWindow);

TavrinRGB titleColor(const TavrinTheme& theme);
TavrinRGB messageColor(const TavrinTheme& theme);

// The stack's height for its items' heights (an absent message or action
// takes no room and no gap).
double stackHeight(double titleHeight, std::optional<double> messageHeight,
                   std::optional<double> actionHeight);

} // namespace TavrinEmptyStateLayout
