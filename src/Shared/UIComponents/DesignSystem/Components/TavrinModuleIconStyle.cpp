/*
 * Derives a module icon's radius, glyph size and colours, blending the live parts by one amount
 * while the tile's own gradient colours stay fixed.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinModuleIconStyle.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinCardStyle.h"

#include <cmath>

namespace TavrinModuleIconStyle {

namespace {
constexpr double kLargeRadius = 12;
constexpr double kGlyphFraction = 0.5;
constexpr double kLiveChangeSeconds = 0.4;
} // namespace

double cornerRadius(double size) {
    return size >= TavrinTokens::Height::moduleIconLarge ? kLargeRadius : TavrinTokens::Radius::moduleIcon;
}

double glyphSize(double size) {
    // Halves round away from zero: size 33 gives 16.5, then 17.
    return std::round(size * kGlyphFraction);
}

TavrinModuleIconLook look(const TavrinTheme& theme, double liveAmount) {
    const TavrinRGB glow = theme.liveGlow();
    // liveAmount reaches blended without a clamp here. The glow starts from its own colour at
    // alpha 0, so it fades in without a shift of hue.
    return {theme.textSecondary().blended(theme.accentText(), liveAmount),
            theme.tileTop(),
            theme.tileBottom(),
            theme.tileHighlight(),
            theme.tileLine().blended(theme.liveRing(), liveAmount),
            glow.withAlpha(0).blended(glow, liveAmount)};
}

TavrinModuleIconLook look(const TavrinTheme& theme, bool isLive) {
    // The double values select the overload above; passing isLive itself would call this one again
    // without end.
    return look(theme, isLive ? 1.0 : 0.0);
}

std::optional<TavrinAnimationCurve> liveChange(bool reducesMotion) {
    if (reducesMotion) {
        return std::nullopt;
    }
    return TavrinAnimationCurve::easeOut(kLiveChangeSeconds);
}

} // namespace TavrinModuleIconStyle
