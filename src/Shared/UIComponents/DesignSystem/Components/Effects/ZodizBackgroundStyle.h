#pragma once

#include "Platform/Geometry.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/ZodizLightEffect.h"

#include <optional>
#include <vector>

struct TavrinTheme;

// Everything the notch background paints, worked out from the theme and the
// overlay's inputs, so the view only draws it. Back to front: shadow, body,
// tint glow, light effect, border.
struct ZodizBackgroundStyle final {
    static constexpr double kOpenRadius = 20;
    static constexpr double kClosedRadius = 14;

    enum class Base {
        solid,          // the outline filled with bodyColor
        liquidMaterial, // the translucent glass of the liquid look, open notch only
    };

    struct Glow final {
        platform::Point unitCenter{0.12, 0.62};
        double radius = 300;
        TavrinRGB color; // alpha at the centre; clear at the radius
        friend bool operator==(const Glow&, const Glow&) = default;
    };

    struct Shadow final {
        TavrinRGB color; // alpha = the shadow's opacity
        double radius = 0;
        double offsetY = 0; // downwards
        friend bool operator==(const Shadow&, const Shadow&) = default;
    };

    // A plain line has one colour; the neon line a gradient of three, from
    // the top leading to the bottom trailing corner, evenly spaced.
    struct Border final {
        double width = 1;
        std::vector<TavrinRGB> colors;
        friend bool operator==(const Border&, const Border&) = default;
    };

    struct Effect final {
        ZodizLightEffect::Style style = ZodizLightEffect::Style::particles;
        std::vector<TavrinRGB> colors;
        bool isActive = false;
        double opacity = 0;
        double cornerRadius = kOpenRadius;
        friend bool operator==(const Effect&, const Effect&) = default;
    };

    double cornerRadius = kClosedRadius; // both bottom corners; the top ones are square
    Base base = Base::solid;
    TavrinRGB bodyColor{0, 0, 0, 1};
    std::optional<Glow> glow;
    Shadow shadow;
    Border border;
    std::optional<Effect> effect;

    static ZodizBackgroundStyle resolve(const TavrinTheme& theme, bool isExpanded,
                                        const std::optional<TavrinRGB>& tintColor, const TavrinRGB& neonColor,
                                        bool isDimmed, const std::optional<ZodizLightEffect>& lightEffect);

    // A step `fraction` (0…1) of the way from `from` to `to`, for the tint
    // and dimming animations. Glow, shadow and border blend; the outline, the
    // body and the effect are already those of `to`.
    static ZodizBackgroundStyle interpolated(const ZodizBackgroundStyle& from, const ZodizBackgroundStyle& to,
                                             double fraction);

    friend bool operator==(const ZodizBackgroundStyle&, const ZodizBackgroundStyle&) = default;
};
