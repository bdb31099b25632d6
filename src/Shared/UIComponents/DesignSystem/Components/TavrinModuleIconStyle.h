#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <optional>

// What a module's square icon tile shows: its background gradient, the edge
// highlight, the ring and the glow, between still and live.
struct TavrinModuleIconLook final {
    TavrinRGB glyph;
    // Background gradient, top edge to bottom edge.
    TavrinRGB top;
    TavrinRGB bottom;
    // A 1-point line inside the edge, from this colour at the top to clear at
    // the vertical centre.
    TavrinRGB highlight;
    // A 1-point line inside the edge, over the highlight.
    TavrinRGB ring;
    // The tile's drop shadow; clear when still.
    TavrinRGB glow;

    friend bool operator==(const TavrinModuleIconLook&, const TavrinModuleIconLook&) = default;
};

namespace TavrinModuleIconStyle {

inline constexpr double lineWidth = 1;
inline constexpr double glowBlur = 9;
inline constexpr double glowOffsetY = 4;

// 12 from the large size (48) up, 9 below it.
double cornerRadius(double size);
// Half the tile, to a whole point with halves away from zero.
double glyphSize(double size);

// `liveAmount` runs from 0 (still) to 1 (live) while the change eases.
TavrinModuleIconLook look(const TavrinTheme& theme, double liveAmount);
TavrinModuleIconLook look(const TavrinTheme& theme, bool isLive);

// A change of the live flag eases out over 0.4 s; under reduced motion it
// takes effect at once (no curve).
std::optional<TavrinAnimationCurve> liveChange(bool reducesMotion);

} // namespace TavrinModuleIconStyle
