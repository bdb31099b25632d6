#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <optional>

// What a card surface shows in one state.
struct TavrinCardLook final {
    TavrinRGB fill;
    // Stroked inside the card's edge, so a thicker line never widens the card.
    TavrinRGB border;
    double borderWidth = 1;

    friend bool operator==(const TavrinCardLook&, const TavrinCardLook&) = default;
};

// The one card surface: its fill and outline by context and state, and the
// padding a card takes when its caller gives none.
namespace TavrinCardStyle {

inline constexpr double selectedBorderWidth = 2;

// 16 in the hub window, 12 in the notch.
double defaultPadding(bool isWindow);
double padding(std::optional<double> padding, bool isWindow);

// `hovered` counts only for an interactive card: the caller passes
// isInteractive && isHovered. A selected card keeps its accent border
// whatever the pointer does; only its fill follows the hover.
TavrinCardLook look(const TavrinTheme& theme, bool isWindow, bool isSelected, bool hovered);
// Part of the way from the rest look to the hovered one, as a hover
// animation passes through it (0 at rest, 1 hovered).
TavrinCardLook look(const TavrinTheme& theme, bool isWindow, bool isSelected, double hoverAmount);

// The padding, radius and gap of the fixed card of the hub window and the
// settings sections.
inline constexpr double windowCardPadding = 18;
inline constexpr double windowCardRadius = TavrinTokens::Radius::card;
inline constexpr double windowCardSpacing = 14;

} // namespace TavrinCardStyle
