#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <array>
#include <optional>

// The colour kinds of a badge, in the order they are offered.
enum class TavrinBadgeKind { neutral, accent, success, warning, danger, rest };

struct TavrinBadgeColors final {
    TavrinRGB fill;
    // The symbol's and the text's.
    TavrinRGB text;

    friend bool operator==(const TavrinBadgeColors&, const TavrinBadgeColors&) = default;
};

// The small capsule label that marks a state or a count: its colours by
// kind and its fixed metrics.
namespace TavrinBadgeStyle {

inline constexpr std::array<TavrinBadgeKind, 6> allKinds = {
    TavrinBadgeKind::neutral, TavrinBadgeKind::accent, TavrinBadgeKind::success,
    TavrinBadgeKind::warning, TavrinBadgeKind::danger, TavrinBadgeKind::rest};

// The same at every text scale.
inline constexpr double height = 18;
// At the leading and at the trailing edge; none above or below.
inline constexpr double horizontalInset = TavrinTokens::Space::s;
inline constexpr double spacing = TavrinTokens::Space::xxs;
inline constexpr TavrinTextStyle symbolStyle = TavrinTextStyle::system(8.5, TavrinFontWeight::bold);
inline constexpr TavrinTextStyle textStyle = TavrinTextStyle::system(11, TavrinFontWeight::semibold);

// Read from the theme each time, so a badge on screen follows a theme change.
TavrinBadgeColors colors(const TavrinTheme& theme, TavrinBadgeKind kind);

// The width of the capsule around a text of `textWidth`, with a symbol of
// `symbolWidth` before it when there is one.
double width(double textWidth, std::optional<double> symbolWidth);

} // namespace TavrinBadgeStyle
