#pragma once

#include "Platform/Geometry.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <optional>

struct TavrinTheme;

// What the miniature notch preview decides: a strip in the notch's colour,
// square at the top and rounded at the bottom, with a small piece of content
// at its left end, for music a playing indicator at its right end, and an
// empty middle where the camera housing sits. Sizes in points, y down. Pure.
namespace TavrinZodizPreviewLayout {

enum class Kind { music, focus, idle };

inline constexpr double kHeight = 28;
inline constexpr double kMinWidth = 196;
inline constexpr double kInset = 12;
inline constexpr double kSpacing = 10;
inline constexpr double kMinGap = 28;
inline constexpr double kBottomRadius = 12;
inline constexpr double kLineWidth = 1;
inline constexpr double kCoverSide = 16;
inline constexpr double kCoverRadius = 4;
inline constexpr double kRingSide = 14;
inline constexpr double kRingLineWidth = 3;
inline constexpr double kFocusSpacing = 6;
inline constexpr double kDotSide = 6;
inline constexpr double kDotOpacity = 0.6;
inline constexpr double kIndicatorWidth = 18;
inline constexpr double kIndicatorHeight = 12;
inline constexpr TavrinTextStyle kTimeStyle{11.5, TavrinFontWeight::semibold, TavrinFontDesign::standard,
                                            true};

struct Frames final {
    double width = kMinWidth;
    // The cover (music), the ring (focus) or the dot (idle).
    platform::Rect leading;
    // Focus only: the time text, as wide as measured and as high as the strip.
    std::optional<platform::Rect> time;
    // Music only: the playing indicator's frame.
    std::optional<platform::Rect> trailing;

    friend bool operator==(const Frames&, const Frames&) = default;
};

// The strip never narrows below 196 points; a time text that needs more
// widens it. A width that is negative or not a number counts as 0.
Frames layout(Kind kind, double timeTextWidth = 0);

struct Colors final {
    TavrinRGB surface;
    TavrinRGB line;
    TavrinRGB dot;
    TavrinRGB time;
    TavrinRGB coverStart; // top leading corner of the cover without artwork
    TavrinRGB coverEnd;   // bottom trailing corner
    TavrinRGB bars;

    friend bool operator==(const Colors&, const Colors&) = default;
};

Colors colors(const TavrinTheme& theme);

// The part of an image of that size that fills a square, keeping its
// aspect ratio: the centred square, the excess cropped. Empty for an image
// without area.
platform::Rect aspectFillCrop(double imageWidth, double imageHeight);

} // namespace TavrinZodizPreviewLayout
