/*
 * Resolves an appearance, an accent and the user options into one set of colours. The constructor
 * does the main work, deriving neutrals and brand colours from the tokens; the built-in themes and
 * accent copies reuse the same helpers. The accessors then choose among the stored colours by
 * contrast setting, appearance or role, and change nothing.
 */
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

namespace {

constexpr double kContrastNeonIntensity = 0.45;

// The intensity passed in is dropped under increased contrast. Applying the function twice gives
// the same result as once, so withAccent can run it on an already resolved value.
TavrinNeonOptions effectiveNeon(TavrinNeonOptions neon, bool increaseContrast) {
    // A glowing outline works against increased contrast; it goes off and
    // keeps the default intensity for when contrast is relaxed again.
    if (increaseContrast) {
        return {false, kContrastNeonIntensity};
    }
    return neon;
}

TavrinRGB vividEnd(const TavrinRGB& accent, const std::optional<TavrinRGB>& accentEnd,
                   const TavrinTokens::Brand& brand) {
    if (accentEnd) {
        return *accentEnd;
    }
    // An explicit end colour wins. Otherwise the default accent, matched by exact channel
    // equality, has its own partner, and other accents use the end colour of the resolved brand.
    return accent == TavrinTokens::mandarina ? TavrinTokens::brasa : brand.accentEnd;
}

} // namespace

std::string_view rawValue(TavrinProgressStyle style) {
    return TavrinProgressStyles::kRawValues.rawValue(style);
}

namespace TavrinProgressStyles {

std::optional<TavrinProgressStyle> fromRaw(std::string_view raw) {
    return kRawValues.fromRaw(raw);
}

} // namespace TavrinProgressStyles

// Members initialise in the order the struct declares them, not the order written here.
// brandColors must stay declared before player and accentVividEnd, which both read it. Without
// player colours, the player takes the brand roles.
TavrinTheme::TavrinTheme(TavrinAppearance appearance, const std::optional<RoleColors>& player,
                         TavrinProgressStyle progressStyle, bool isTintEnabled, TavrinNeonOptions neon,
                         bool dimsDuringFocus, bool increaseContrast, double zodizTextScale,
                         const TavrinRGB& accent, const std::optional<TavrinRGB>& accentEnd)
    : appearance(appearance), neutrals(TavrinTokens::neutrals(appearance)),
      brandColors(TavrinTokens::brand(appearance, accent, accentEnd)),
      player(player.value_or(RoleColors::brandRoles(brandColors))), progressStyle(progressStyle),
      isTintEnabled(isTintEnabled), neon(effectiveNeon(neon, increaseContrast)),
      dimsDuringFocus(dimsDuringFocus), increaseContrast(increaseContrast), zodizTextScale(zodizTextScale),
      accentVivid(accent), accentVividEnd(vividEnd(accent, accentEnd, brandColors)) {}

namespace {

TavrinTheme makeBuiltIn(TavrinAppearance appearance) {
    return {
        appearance, std::nullopt, TavrinProgressStyle::gradient, true,        TavrinNeonOptions::off(), true,
        false,      1.0,          TavrinTokens::mandarina,       std::nullopt};
}

} // namespace

// Copies the shared dark theme. That theme is built through the long constructor, so this does not
// call itself.
TavrinTheme::TavrinTheme() : TavrinTheme(dark()) {}

const TavrinTheme& TavrinTheme::dark() {
    // Built on the first call and then shared, so the returned reference remains valid after the
    // call.
    static const TavrinTheme theme = makeBuiltIn(TavrinAppearance::dark);
    return theme;
}

const TavrinTheme& TavrinTheme::light() {
    static const TavrinTheme theme = makeBuiltIn(TavrinAppearance::light);
    return theme;
}

const TavrinTheme& TavrinTheme::liquid() {
    static const TavrinTheme theme = makeBuiltIn(TavrinAppearance::liquid);
    return theme;
}

const TavrinTheme& TavrinTheme::builtIn(TavrinAppearance appearance) {
    switch (appearance) {
    case TavrinAppearance::light:
        return light();
    case TavrinAppearance::liquid:
        return liquid();
    case TavrinAppearance::dark:
        break;
    }
    // Dark leaves the switch to arrive here, as would a value outside the enumeration.
    return dark();
}

TavrinTheme TavrinTheme::withAccent(const TavrinRGB& accent, const std::optional<TavrinRGB>& end) const {
    // Starting from a full copy carries over the options and the player colours. A player that was
    // filled from the brand roles therefore keeps the colours of the previous accent.
    TavrinTheme copy = *this;
    copy.neutrals = TavrinTokens::neutrals(appearance);
    copy.brandColors = TavrinTokens::brand(appearance, accent, end);
    copy.neon = effectiveNeon(neon, increaseContrast);
    copy.accentVivid = accent;
    // Must follow the brandColors assignment, since the derived end colour may come from the new
    // brand.
    copy.accentVividEnd = vividEnd(accent, end, copy.brandColors);
    return copy;
}

RoleColors TavrinTheme::role(TavrinAccentRole role) const {
    return role == TavrinAccentRole::artwork ? player : RoleColors::brandRoles(brandColors);
}

std::pair<TavrinRGB, TavrinRGB> TavrinTheme::progressColors(TavrinAccentRole role) const {
    // The plain style is tested first and overrides the role. Both ends are then equal, so the
    // fill shows no gradient.
    if (progressStyle == TavrinProgressStyle::plain) {
        return {neutrals.textPrimary, neutrals.textPrimary};
    }
    if (role == TavrinAccentRole::brand) {
        return {brandColors.accent, brandColors.accentEnd};
    }
    // Monochrome artwork offers no usable pair, so its fill takes the primary text colour.
    if (player.isMono) {
        return {neutrals.textPrimary, neutrals.textPrimary};
    }
    return {player.primary, player.secondary};
}

TavrinRGB TavrinTheme::hairline() const {
    return increaseContrast ? neutrals.strongLine : neutrals.hairline;
}

TavrinRGB TavrinTheme::panelLine() const {
    return increaseContrast ? neutrals.strongLine : neutrals.panelLine;
}

TavrinRGB TavrinTheme::textTertiary() const {
    // Increased contrast moves tertiary text up one level, making it equal to secondary text.
    return increaseContrast ? neutrals.textSecondary : neutrals.textTertiary;
}

TavrinRGB TavrinTheme::windowPanel() const {
    return appearance == TavrinAppearance::liquid ? TavrinRGB{0, 0, 0, 0} : neutrals.window;
}

TavrinRGB TavrinTheme::accentSoft() const {
    return brandColors.accent.withAlpha(brandColors.accentSoftAlpha);
}

TavrinRGB TavrinTheme::controlShadow() const {
    // Outside the light look the alpha is 0, so the shadow is invisible but callers need no
    // special case.
    return {0, 0, 0, isLight() ? 0.15 : 0};
}

TavrinRGB TavrinTheme::floatingShadow() const {
    return {0, 0, 0, isLight() ? 0.12 : 0.35};
}

TavrinRGB TavrinTheme::scrim() const {
    return {0, 0, 0, isLight() ? 0.25 : 0.45};
}

// Depends on the appearance alone; isTintEnabled is not consulted, so a caller has to check it
// separately.
double TavrinTheme::tintOpacity() const {
    switch (appearance) {
    case TavrinAppearance::light:
        return 0.09;
    case TavrinAppearance::liquid:
        return 0.12;
    case TavrinAppearance::dark:
        break;
    }
    return 0.15;
}
