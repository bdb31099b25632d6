/*
 * Converts effect styles to and from their stored names through one shared table, and picks each
 * style's painting strength.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/ZodizLightEffect.h"

std::string_view ZodizLightEffect::rawValue(Style style) {
    return kStyleRawValues.rawValue(style);
}

std::optional<ZodizLightEffect::Style> ZodizLightEffect::fromRaw(std::string_view raw) {
    return kStyleRawValues.fromRaw(raw);
}

double ZodizLightEffect::opacity(Style style, TavrinAppearance appearance) {
    const bool light = appearance == TavrinAppearance::light;
    switch (style) {
    case Style::particles:
        return light ? 0.4 : 0.5;
    case Style::waves:
        return light ? 0.2 : 0.3;
    case Style::aurora:
        return light ? 0.22 : 0.32;
    case Style::pulse:
        return light ? 0.5 : 0.6;
    }
    // A value outside the enumerators gives zero opacity; a new style needs its own case above.
    return 0;
}
