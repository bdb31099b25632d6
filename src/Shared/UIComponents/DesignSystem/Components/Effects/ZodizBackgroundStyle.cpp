/*
 * Turns the theme and the notch's state into one plain value to paint, and blends two such values
 * for animations. Both functions depend on their arguments alone and keep no state between calls.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/ZodizBackgroundStyle.h"

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <algorithm>

namespace {

// Replaces the colour's own alpha; it does not scale it.
TavrinRGB withOpacity(const TavrinRGB& c, double opacity) {
    return {c.red, c.green, c.blue, opacity};
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

} // namespace

ZodizBackgroundStyle ZodizBackgroundStyle::resolve(const TavrinTheme& theme, bool isExpanded,
                                                   const std::optional<TavrinRGB>& tintColor,
                                                   const TavrinRGB& neonColor, bool isDimmed,
                                                   const std::optional<ZodizLightEffect>& lightEffect) {
    ZodizBackgroundStyle style;
    style.cornerRadius = isExpanded ? kOpenRadius : kClosedRadius;

    // A closed notch is always a solid fill, whatever the look.
    if (isExpanded && theme.appearance == TavrinAppearance::liquid) {
        style.base = Base::liquidMaterial;
    }
    style.bodyColor = theme.isLight() ? TavrinRGB{1, 1, 1, 1} : TavrinRGB{0, 0, 0, 1};

    if (isExpanded && theme.isTintEnabled && tintColor) {
        // The reductions multiply: a tint opacity of 0.5 with neon on and the notch dimmed ends at
        // 0.15.
        double o = theme.tintOpacity();
        if (theme.neon.isEnabled) {
            o *= 0.6;
        }
        if (isDimmed) {
            o *= 0.5;
        }
        Glow glow;
        glow.color = withOpacity(*tintColor, o);
        style.glow = glow;
    }

    // Dimming drops the neon shadow and border, yet the neon setting still weakens the tint above.
    const bool neon = theme.neon.isEnabled && !isDimmed;
    const double f = isExpanded ? 1.0 : 0.6;
    if (neon) {
        const double intensity = theme.neon.intensity;
        // At intensity 0.5 an open notch reaches 1.1, capped to 1, with radius 9; a closed one
        // gets 0.66 and 5.4.
        style.shadow = {withOpacity(neonColor, std::min(1.0, intensity * f * 2.2)), intensity * f * 18, 4};
        const double c = intensity * f;
        style.border = {1.5,
                        {withOpacity(neonColor, std::min(1.0, c + 0.3)), withOpacity(neonColor, c * 0.6),
                         theme.panelLine()}};
    } else {
        style.shadow = {TavrinRGB{0, 0, 0, theme.isLight() ? 0.18 : 0.45}, 16, 6};
        style.border = {1, {theme.panelLine()}};
    }

    // Nothing animated is drawn while the notch is closed or dimmed.
    if (isExpanded && !isDimmed && lightEffect) {
        // The corner radius keeps its default, the open one, since an effect exists only while
        // expanded.
        Effect effect;
        effect.style = lightEffect->style;
        effect.colors = lightEffect->colors;
        effect.isActive = lightEffect->isActive;
        effect.opacity = ZodizLightEffect::opacity(lightEffect->style, theme.appearance);
        style.effect = effect;
    }
    return style;
}

ZodizBackgroundStyle ZodizBackgroundStyle::interpolated(const ZodizBackgroundStyle& from,
                                                        const ZodizBackgroundStyle& to, double fraction) {
    const double t = std::clamp(fraction, 0.0, 1.0);
    ZodizBackgroundStyle result = to;
    // Returning early hands back the target exactly. Blending at 1 would turn a plain border into
    // three equal stops and leave a clear glow where the target has none, so the result would not
    // compare equal to it.
    if (t >= 1) {
        return result;
    }

    // A glow that appears or goes fades from or to its own colour, clear.
    if (from.glow || to.glow) {
        const Glow start =
            from.glow.value_or(Glow{to.glow->unitCenter, to.glow->radius, to.glow->color.withAlpha(0)});
        const Glow end = to.glow.value_or(Glow{start.unitCenter, start.radius, start.color.withAlpha(0)});
        // Only the colour is blended; centre and radius are those of the end from the first step.
        Glow glow = end;
        glow.color = start.color.blended(end.color, t);
        result.glow = glow;
    }

    result.shadow = {from.shadow.color.blended(to.shadow.color, t),
                     lerp(from.shadow.radius, to.shadow.radius, t),
                     lerp(from.shadow.offsetY, to.shadow.offsetY, t)};

    // Blend as three stops, a plain line being three stops of one colour.
    const auto stops = [](const Border& border) {
        if (border.colors.size() >= 3) {
            return std::vector<TavrinRGB>(border.colors.begin(), border.colors.begin() + 3);
        }
        // A border without colours counts as fully clear, so a line blended with it fades in or
        // out.
        const TavrinRGB only = border.colors.empty() ? TavrinRGB{0, 0, 0, 0} : border.colors.front();
        return std::vector<TavrinRGB>{only, only, only};
    };
    const auto a = stops(from.border);
    const auto b = stops(to.border);
    // Indexing is valid because the lambda returns exactly three stops on each of its paths.
    result.border.colors = {a[0].blended(b[0], t), a[1].blended(b[1], t), a[2].blended(b[2], t)};
    result.border.width = lerp(from.border.width, to.border.width, t);
    return result;
}
