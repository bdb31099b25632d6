#pragma once

#include "Platform/Geometry.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

struct TavrinTheme;

// The brand mark's tile, application-icon-like: a rounded ground whose
// colours follow the appearance, a hairline border inside its edge and the
// mark a little above the centre. Everything scales with the side except the
// border, which never gets thinner than half a point.
struct TavrinLogoTileLook final {
    // Continuous corners, 0.224 × side.
    double cornerRadius = 0;
    // max(0.02 × side, 0.5), inside the edge.
    double borderWidth = 0;
    TavrinRGB border;
    // The ground as a top-to-bottom gradient; both ends are the same colour
    // on the flat light ground.
    TavrinRGB groundTop;
    TavrinRGB groundBottom;
    // A white sheen over the dark grounds that fades to clear within the top
    // `sheenDepth` of the tile; clear on the light ground.
    TavrinRGB sheen;
    double sheenDepth = 0;
    // Where the mark is drawn, in the tile's coordinates (y down).
    platform::Rect mark;
    TavrinRGB markColor;

    bool isFlat() const { return groundTop == groundBottom; }

    friend bool operator==(const TavrinLogoTileLook&, const TavrinLogoTileLook&) = default;
};

namespace TavrinLogoTileStyle {

// The look of a tile `side` points square; a side that is negative or not a
// number counts as 0. Pure.
TavrinLogoTileLook look(const TavrinTheme& theme, double side);

} // namespace TavrinLogoTileStyle
