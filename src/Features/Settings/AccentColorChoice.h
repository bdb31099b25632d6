#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

#include <cstddef>
#include <optional>
#include <string>

class SettingsManagerProtocol;
struct TavrinSettings;

// What the accent card shows and writes: the colour in force, which of the
// twelve palette entries it is, and how each swatch is ringed. Main thread
// only for the write; the rest is pure.
namespace AccentColorChoice {

// The stored accent as the theme resolver reads it: a colour that does not
// parse is the mandarina, so the card rings what the window shows.
TavrinRGB currentColor(const TavrinSettings& settings);
// The palette entry of that colour, compared channel for channel; none for
// a colour of the user's own outside the palette.
std::optional<std::size_t> selectedIndex(const TavrinSettings& settings);
// The localization key of the selected entry's name, shown in the header.
std::optional<std::string> selectedNameKey(const TavrinSettings& settings);

// Stores the entry's colour as "#RRGGBB" in upper case, also when it is the
// one stored already, and changes nothing else.
void choose(SettingsManagerProtocol& settingsManager, const TavrinTokens::AccentOption& option);

// The layers of one swatch, from the inside out, in points of a 24-point dot.
struct SwatchLook final {
    TavrinRGB dot;
    // The ring of window colour 2 points inside the edge; 0 wide when unselected.
    TavrinRGB gapRing;
    double gapRingWidth = 0;
    TavrinRGB outerRing;
    double outerRingWidth = 0;

    friend bool operator==(const SwatchLook&, const SwatchLook&) = default;
};

inline constexpr double swatchDiameter = 24;
inline constexpr double swatchPadding = 2;
inline constexpr double swatchGapInset = 2;
inline constexpr double swatchSpacing = 10;

SwatchLook swatchLook(const TavrinRGB& color, bool isSelected, const TavrinTheme& theme);

} // namespace AccentColorChoice
