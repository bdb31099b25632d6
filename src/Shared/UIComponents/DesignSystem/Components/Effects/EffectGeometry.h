#pragma once

// Plain geometry of the light effects, in points. Inside an effect, x grows to
// the right and y downwards from the top left of the view, as Qt paints.
struct EffectSize final {
    double width = 0;
    double height = 0;

    // Zero in both directions: what the layout gate reads as "never built".
    constexpr bool isZero() const { return width == 0 && height == 0; }

    friend constexpr bool operator==(const EffectSize&, const EffectSize&) = default;
};

struct EffectPoint final {
    double x = 0;
    double y = 0;

    friend constexpr bool operator==(const EffectPoint&, const EffectPoint&) = default;
};

struct EffectRect final {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr EffectPoint center() const { return {x + width / 2, y + height / 2}; }

    friend constexpr bool operator==(const EffectRect&, const EffectRect&) = default;
};
