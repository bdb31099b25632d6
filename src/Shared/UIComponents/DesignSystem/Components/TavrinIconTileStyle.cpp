/*
 * Derives an icon tile's colours from theme and selection, and its radius and glyph from its size.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinIconTileStyle.h"

#include <cmath>

namespace TavrinIconTileStyle {

TavrinIconTileLook look(const TavrinTheme& theme, double size, bool isSelected) {
    TavrinIconTileLook look;
    const TavrinTokens::Brand& brand = theme.brandColors;
    look.fill = isSelected ? brand.accent.withAlpha(brand.accentSoftAlpha) : theme.neutrals.control;
    look.glyph = isSelected ? brand.accentText : theme.neutrals.textSecondary;
    look.border = theme.increaseContrast ? theme.neutrals.strongLine : theme.neutrals.hairline;
    // Multiplied before dividing to stay in double; 7 / 26 alone is integer 0. Size 40 gives about
    // 10.77.
    look.cornerRadius = size * 7 / 26;
    look.glyphSize = std::round(size * 0.44);
    return look;
}

} // namespace TavrinIconTileStyle
