/*
 * Builds a button's look as one face value from the theme and the button's state, and blends two
 * such faces for a transition. Each builder starts from a default face and sets just the parts its
 * kind of button uses. A disabled primary button changes its colours, while the other kinds keep
 * theirs and lower the opacity.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinButtonColors.h"

#include <algorithm>
#include <cmath>

namespace TavrinButtonColors {

namespace {

// An amount that is not finite counts as finished, so a blend ends on its target instead of
// carrying NaN into the colours.
double clampedAmount(double amount) {
    return std::isfinite(amount) ? std::clamp(amount, 0.0, 1.0) : 1.0;
}

} // namespace

TavrinRGB lightened(const TavrinRGB& color, double amount) {
    // Each channel covers a share of its distance to 1: 0.6 by 0.1 gives 0.64, and a channel
    // already at 1 stays there.
    const auto toward = [amount](double c) { return c + (1 - c) * amount; };
    return {toward(color.red), toward(color.green), toward(color.blue), color.alpha};
}

TavrinButtonFace primary(const TavrinTheme& theme, TavrinAccentRole role, bool isEnabled, bool isHovered) {
    TavrinButtonFace face;
    // Role and hover matter only while the button is enabled.
    if (isEnabled) {
        const RoleColors colors = theme.role(role);
        face.fill = isHovered ? lightened(colors.buttonFill) : colors.buttonFill;
        face.title = colors.buttonInk;
    } else {
        face.fill = theme.control();
        face.title = theme.textTertiary();
    }
    face.symbol = face.title;
    return face;
}

TavrinButtonFace secondary(const TavrinTheme& theme, bool isDestructive, bool isEnabled, bool isHovered) {
    TavrinButtonFace face;
    face.fill = theme.control();
    // The border follows the pointer even on a disabled button.
    face.border = isHovered ? theme.strongLine() : theme.hairline();
    face.title = isDestructive ? theme.dangerText() : theme.textPrimary();
    face.symbol = isDestructive ? theme.dangerText() : theme.textSecondary();
    face.opacity = isEnabled ? 1 : disabledOpacity;
    return face;
}

TavrinButtonFace icon(const TavrinTheme& theme, bool isActive, bool isDestructive,
                      const std::optional<TavrinRGB>& tint, bool isEnabled, bool isHovered) {
    TavrinButtonFace face;
    face.fill = isActive ? theme.accentSoft() : theme.control();
    face.border = isHovered ? theme.strongLine() : theme.hairline();
    // The first match wins: an explicit tint beats destructive, and destructive beats active. The
    // fill above still follows `isActive` in each case.
    if (tint) {
        face.symbol = *tint;
    } else if (isDestructive) {
        face.symbol = theme.dangerText();
    } else if (isActive) {
        face.symbol = theme.accentText();
    } else {
        face.symbol = theme.textSecondary();
    }
    face.title = face.symbol;
    face.opacity = isEnabled ? 1 : disabledOpacity;
    return face;
}

TavrinButtonFace text(const TavrinTheme& theme, bool isDestructive, bool isEnabled, bool isHovered) {
    TavrinButtonFace face;
    face.title = isDestructive ? theme.dangerText() : theme.textSecondary();
    face.symbol = face.title;
    face.opacity = isEnabled ? 1 : disabledOpacity;
    // Unlike the borders above, the underline needs an enabled button.
    face.underlined = isHovered && isEnabled;
    return face;
}

TavrinButtonFace interpolated(const TavrinButtonFace& from, const TavrinButtonFace& to, double amount) {
    const double t = clampedAmount(amount);
    // Returning the target itself ends the blend on its exact values, including the parts that are
    // not blended below.
    if (t >= 1) {
        return to;
    }
    TavrinButtonFace face = from;
    face.fill = from.fill.blended(to.fill, t);
    face.title = from.title.blended(to.title, t);
    face.symbol = from.symbol.blended(to.symbol, t);
    face.opacity = from.opacity + (to.opacity - from.opacity) * t;
    // A border on only one side cannot be blended, so the face keeps what `from` had, border or
    // none, until the amount reaches 1. The underline holds and then switches in the same way.
    if (from.border && to.border) {
        face.border = from.border->blended(*to.border, t);
    }
    return face;
}

} // namespace TavrinButtonColors
