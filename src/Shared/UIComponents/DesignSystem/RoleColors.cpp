/*
 * Chooses the player's colours from the artwork, the accent or the neutral tokens. player settles
 * the source first: mono mode, then accent mode or absent artwork, then artwork too grey to use;
 * only a saturated artwork colour reaches the adjustments. Those limit lightness per appearance,
 * derive the button fill and ink from the adjusted primary, and take the text colour from
 * legibleText, which the accent tuning uses as well.
 */
#include "Shared/UIComponents/DesignSystem/RoleColors.h"

#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

#include <algorithm>

namespace {

constexpr double kTextContrast = 4.5;
// Lower than the text minimum: the tinted button ink is kept from this contrast upwards.
constexpr double kInkFloor = 3.0;
constexpr double kMinArtworkSaturation = 0.15;
constexpr double kLightUpperLightness = 0.55;
constexpr double kDarkLowerLightness = 0.5;
constexpr TavrinRGB kWhite{1, 1, 1, 1};
constexpr TavrinRGB kBlack{0, 0, 0, 1};
constexpr TavrinRGB kSecondInk = TavrinRGB::fromHex(0x111113, 1);

// Progress and button fill share the primary text colour, so the ink has to be the opposite
// extreme: white on light appearance, near-black on dark.
RoleColors monoRoles(const TavrinTokens::Neutrals& neutrals, TavrinAppearance appearance) {
    return {neutrals.textPrimary,
            neutrals.textSecondary,
            neutrals.textPrimary,
            neutrals.textPrimary,
            appearance == TavrinAppearance::light ? kWhite : kSecondInk,
            true};
}

} // namespace

RoleColors RoleColors::brandRoles(const TavrinTokens::Brand& brand) {
    return {brand.accent, brand.accentEnd, brand.accentText, brand.accent, brand.onAccent, false};
}

RoleColors RoleColors::player(const std::optional<ArtworkColors>& colors, PlayerColorMode mode,
                              TavrinAppearance appearance, const TavrinRGB& accent) {
    const auto neutrals = TavrinTokens::neutrals(appearance);
    // Mono is tested first, so it wins whether or not artwork colours exist.
    if (mode == PlayerColorMode::mono) {
        return monoRoles(neutrals, appearance);
    }
    // Artwork mode without colours falls back to the accent, for instance when extraction returned
    // none.
    if (mode == PlayerColorMode::accent || !colors) {
        return brandRoles(TavrinTokens::brand(appearance, accent, std::nullopt));
    }
    // Written as "not at least" so that a NaN saturation counts as grey.
    if (!(colors->primary.hsl().saturation >= kMinArtworkSaturation)) {
        return monoRoles(neutrals, appearance);
    }

    TavrinRGB p = colors->primary;
    TavrinRGB s = colors->secondary;
    // Text is searched from the artwork colour as it is, before the button
    // adjustments below.
    const TavrinRGB text = legibleText(p, {neutrals.surfaceZodiz}, appearance);

    TavrinRGB fill;
    TavrinRGB ink;
    if (appearance == TavrinAppearance::light) {
        // Light appearance caps lightness at 0.55 and dark raises it to at least 0.5; a colour
        // already within the limit is left untouched.
        if (p.hsl().lightness > kLightUpperLightness) {
            p = p.withLightness(kLightUpperLightness);
        }
        if (s.hsl().lightness > kLightUpperLightness) {
            s = s.withLightness(kLightUpperLightness);
        }
        // Derived after the limit above, so the fill follows the adjusted primary rather than the
        // raw artwork colour.
        fill = p.mixed(kBlack, 0.18);
        ink = kWhite;
    } else {
        if (p.hsl().lightness < kDarkLowerLightness) {
            p = p.withLightness(kDarkLowerLightness);
        }
        if (s.hsl().lightness < kDarkLowerLightness) {
            s = s.withLightness(kDarkLowerLightness);
        }
        fill = p.mixed(kWhite, 0.55);
        ink = p.mixed(kBlack, 0.72);
    }
    // The fill depends on the artwork, so the preferred ink isn't guaranteed to stand out. Below
    // 3.0 the better of white and near-black replaces it, white on a tie.
    if (ink.contrast(fill) < kInkFloor) {
        ink = kWhite.contrast(fill) >= kSecondInk.contrast(fill) ? kWhite : kSecondInk;
    }
    return {p, s, text, fill, ink, false};
}

TavrinRGB RoleColors::legibleText(const TavrinRGB& color, const std::vector<TavrinRGB>& grounds,
                                  TavrinAppearance appearance) {
    const bool light = appearance == TavrinAppearance::light;
    const double ownLightness = color.hsl().lightness;
    // Dark colours on light grounds and light ones on dark grounds: an own lightness of 0.3 stays
    // 0.3 on light appearance but starts at 0.62 on dark. A colour already beyond the limit keeps
    // its lightness.
    double lightness = light ? std::min(ownLightness, 0.42) : std::max(ownLightness, 0.62);
    TavrinRGB candidate = color.withLightness(lightness);
    // With no grounds there is nothing to measure, so the start limit alone decides.
    if (grounds.empty()) {
        return candidate;
    }
    const auto passes = [&grounds](const TavrinRGB& c) {
        return std::all_of(grounds.begin(), grounds.end(),
                           [&c](const TavrinRGB& ground) { return c.contrast(ground) >= kTextContrast; });
    };
    for (int step = 0;; ++step) {
        // Tested before stepping, so the starting colour itself can win. Twenty steps of 0.04
        // cover 0.8, enough to reach black from 0.42 or white from 0.62, which bounds the loop
        // even when no lightness passes.
        if (passes(candidate) || step == 20) {
            return candidate;
        }
        // The running lightness may leave 0...1; withLightness clamps it.
        lightness += light ? -0.04 : 0.04;
        candidate = color.withLightness(lightness);
    }
}
