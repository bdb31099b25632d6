#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

// The look of the square symbol tile that heads rows, cards and headers.
struct TavrinIconTileLook final {
    TavrinRGB fill;
    TavrinRGB glyph;
    // 1 point inside the edge; the same whether selected or not.
    TavrinRGB border;
    double cornerRadius = 0;
    // In whole points; the text scale never changes it.
    double glyphSize = 0;

    friend bool operator==(const TavrinIconTileLook&, const TavrinIconTileLook&) = default;
};

namespace TavrinIconTileStyle {

inline constexpr double borderWidth = 1;

// Radius size × 7 / 26 and glyph round(size × 0.44), halves away from zero:
// 7 and 11 at 26, 8.08 and 13 at 30. Selected tiles take the accent look.
TavrinIconTileLook look(const TavrinTheme& theme, double size, bool isSelected);

} // namespace TavrinIconTileStyle
