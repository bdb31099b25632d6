#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <optional>

// The colours of one button face in one state.
struct TavrinButtonFace final {
    // Transparent for the bare text button.
    TavrinRGB fill{0, 0, 0, 0};
    // A 1-point line inside the edge; none where the face has no border.
    std::optional<TavrinRGB> border;
    TavrinRGB title;
    // The symbol, or the spinner of a loading button.
    TavrinRGB symbol;
    // Of the whole face.
    double opacity = 1;
    bool underlined = false;

    friend bool operator==(const TavrinButtonFace&, const TavrinButtonFace&) = default;
};

// Which theme colour each button takes in each state, so every button of the
// program shows hover, disabled, active and destructive the same way.
namespace TavrinButtonColors {

// A disabled secondary, icon or text button fades as a whole.
inline constexpr double disabledOpacity = 0.45;
// How far a hovered primary fill moves toward white.
inline constexpr double hoverLightening = 0.06;

// Red, green and blue each moved `amount` of the way toward 1; alpha kept.
TavrinRGB lightened(const TavrinRGB& color, double amount = hoverLightening);

// Filled in the accent role's button colours; a disabled one turns to the
// neutral control fill at full opacity and never lightens.
TavrinButtonFace primary(const TavrinTheme& theme, TavrinAccentRole role, bool isEnabled, bool isHovered);
TavrinButtonFace secondary(const TavrinTheme& theme, bool isDestructive, bool isEnabled, bool isHovered);
// A tint wins over destructive, which wins over active, for the symbol; the
// fill shows only whether the option is on.
TavrinButtonFace icon(const TavrinTheme& theme, bool isActive, bool isDestructive,
                      const std::optional<TavrinRGB>& tint, bool isEnabled, bool isHovered);
TavrinButtonFace text(const TavrinTheme& theme, bool isDestructive, bool isEnabled, bool isHovered);

// A face part way through a change, as an animation draws it: colours and
// opacity blend; a border that appears or goes, and the underline, switch
// at the end of the change.
TavrinButtonFace interpolated(const TavrinButtonFace& from, const TavrinButtonFace& to, double amount);

} // namespace TavrinButtonColors
