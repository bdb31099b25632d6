/*
 * Picks a card's padding, fill and outline from its context and state. The bool form of look
 * decides what each state shows; the hover-amount form asks it for both ends and blends between
 * them, so a change to a state carries into the animation.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinCardStyle.h"

#include <algorithm>
#include <cmath>

namespace TavrinCardStyle {

double defaultPadding(bool isWindow) {
    return isWindow ? TavrinTokens::Space::card : TavrinTokens::Space::l;
}

double padding(std::optional<double> padding, bool isWindow) {
    // A padding of 0 counts as given; NaN and infinities take the default, and -4 becomes 0.
    if (padding && std::isfinite(*padding)) {
        return std::max(*padding, 0.0);
    }
    return defaultPadding(isWindow);
}

TavrinCardLook look(const TavrinTheme& theme, bool isWindow, bool isSelected, bool hovered) {
    TavrinCardLook look;
    if (hovered) {
        look.fill = theme.cardRaised();
    } else {
        look.fill = isWindow ? theme.windowCard() : theme.card();
    }
    if (isSelected) {
        look.border = theme.accent();
        look.borderWidth = selectedBorderWidth;
    } else {
        // Hovered cards take the strong line whether or not contrast is raised.
        look.border = hovered ? theme.strongLine() : theme.hairline();
    }
    return look;
}

TavrinCardLook look(const TavrinTheme& theme, bool isWindow, bool isSelected, double hoverAmount) {
    const TavrinCardLook rest = look(theme, isWindow, isSelected, false);
    const TavrinCardLook hovered = look(theme, isWindow, isSelected, true);
    // Tested for finiteness first because clamp lets NaN through.
    const double amount = std::isfinite(hoverAmount) ? std::clamp(hoverAmount, 0.0, 1.0) : 0.0;
    if (amount <= 0) {
        return rest;
    }
    if (amount >= 1) {
        return hovered;
    }
    // The width needs no blend: it depends on isSelected alone, which both ends share.
    return {rest.fill.blended(hovered.fill, amount), rest.border.blended(hovered.border, amount),
            rest.borderWidth};
}

} // namespace TavrinCardStyle
