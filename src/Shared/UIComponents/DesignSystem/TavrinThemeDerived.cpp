// Colours derived from a theme for the hub window's pieces.
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

namespace {

constexpr double kMutedBlend = 0.45;

TavrinRGB white(double alpha) {
    return {1, 1, 1, alpha};
}

TavrinRGB black(double alpha) {
    return {0, 0, 0, alpha};
}

} // namespace

TavrinRGB TavrinTheme::accentMuted() const {
    // The card's ground is flattened to an opaque colour before mixing, so the blend starts from
    // what a card shows and not from a translucent table entry such as the liquid card's white at
    // 0.07.
    return brandColors.accent.mixed(TavrinTokens::windowCardGround(appearance), kMutedBlend);
}

TavrinRGB TavrinTheme::hoverFill() const {
    switch (appearance) {
    case TavrinAppearance::light:
        return black(0.06);
    case TavrinAppearance::liquid:
        return white(0.10);
    // Dark leaves the switch, so the last return serves it and also a value outside the
    // enumerators.
    case TavrinAppearance::dark:
        break;
    }
    return white(0.07);
}

TavrinRGB TavrinTheme::liveGlow() const {
    return brandColors.accent.withAlpha(TavrinTokens::liveGlowAlpha);
}

TavrinRGB TavrinTheme::liveRing() const {
    return brandColors.accent.withAlpha(brandColors.accentSoftAlpha);
}

TavrinRGB TavrinTheme::sparkFill() const {
    return isLight() ? black(0.05) : white(0.05);
}

TavrinRGB TavrinTheme::zodizLine() const {
    return isLight() ? black(0.14) : white(0.10);
}

TavrinRGB TavrinTheme::tileTop() const {
    return TavrinTokens::tile(appearance).top;
}

TavrinRGB TavrinTheme::tileBottom() const {
    return TavrinTokens::tile(appearance).bottom;
}

TavrinRGB TavrinTheme::tileHighlight() const {
    return TavrinTokens::tile(appearance).highlight;
}

TavrinRGB TavrinTheme::tileLine() const {
    // With increased contrast the line comes from the neutrals instead of the tile table; in the
    // dark tables that raises white from 0.09 to 0.14.
    return increaseContrast ? neutrals.strongLine : TavrinTokens::tile(appearance).line;
}

TavrinTheme TavrinTheme::inverted() const {
    // The result is dark or light, never liquid, so inverting twice does not bring a liquid theme
    // back.
    const TavrinAppearance opposite = isLight() ? TavrinAppearance::dark : TavrinAppearance::light;
    // The arguments are positional: progress style, contrast and accent carry over, while the neon
    // border is off and the text scale returns to 1.0.
    return {opposite, std::nullopt,     progressStyle, true,        TavrinNeonOptions::off(),
            true,     increaseContrast, 1.0,           accentVivid, std::nullopt};
}
