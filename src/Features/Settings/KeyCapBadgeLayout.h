#pragma once

#include "Platform/Geometry.h"

#include <algorithm>

// The size of a shortcut's key cap around its text: 7 points either side of
// the text, never narrower than 24 or lower than 22 points. Any thread.
namespace KeyCapBadgeLayout {

inline constexpr double horizontalPadding = 7;
inline constexpr double minimumWidth = 24;
inline constexpr double minimumHeight = 22;
inline constexpr double cornerRadius = 5;

constexpr platform::Size size(double textWidth, double textHeight) {
    return {std::max(minimumWidth, textWidth + 2 * horizontalPadding), std::max(minimumHeight, textHeight)};
}

} // namespace KeyCapBadgeLayout
