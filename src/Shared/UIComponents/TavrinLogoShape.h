#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/TavrinZodizShape.h"

#include <vector>

struct TavrinTheme;

// The brand mark: a T whose bar is the notch silhouette (a straight top edge
// with a small dimple, concave flares into the sides and rounded lower
// corners) and whose stem ends in a rounded point. One closed outline of
// fixed fractions of the rectangle, so every size and every user draws the
// same mark; nothing about it animates. Fill it with the non-zero rule.
class TavrinLogoShape final {
public:
    // The same element vocabulary as the notch outline, so one painter
    // converts both.
    using Element = TavrinZodizShape::Element;

    // One move, 180 segments (170 cubic curves and 10 lines) in a fixed
    // order, one close. Each point is (x + width × fx, y + height × fy), with
    // y growing downwards; the rectangle is neither squared nor centred, so a
    // wide rectangle stretches the mark. The outline stays inside the
    // rectangle. Pure; any thread.
    std::vector<Element> path(const platform::Rect& rect) const;

    // The mark's colour on the theme's ground: near-black on the light
    // appearance, near-white on the dark and liquid ones. Opaque sRGB.
    static TavrinRGB markColor(const TavrinTheme& theme);
};
