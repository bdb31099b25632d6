#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the notch's now tab derives from its width and from the settings
// record, apart from painting. Pure functions.
namespace HubZodizNowRules {

// The page's padding on each side, and the gap between the columns.
inline constexpr double sidePadding = 24;
inline constexpr double columnSpacing = 16;
// The narrowest content width (inside the padding) that takes two columns.
inline constexpr double twoColumnMinimum = 740;

// The preview's column width when the page, `pageWidth` wide, sets its
// columns side by side; none when it stacks them.
std::optional<double> sideColumnWidth(double pageWidth);

// The summary values of the preview card. A text size or colour source that
// is none of the known names reads as the default one.
std::string pageCountText(std::size_t visiblePages);
std::string textSizeName(std::string_view zodizTextSize);
std::string colorModeName(std::string_view playerColorMode);

} // namespace HubZodizNowRules
