/*
 * Computes the frames and colours of the miniature strip and the crop for its cover image. layout
 * places the leading piece first, derives the strip's width from it, and only then places the
 * music indicator, which is anchored to the right edge.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinZodizPreviewLayout.h"

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <algorithm>
#include <cmath>

namespace TavrinZodizPreviewLayout {

namespace {

double centredY(double height) {
    return (kHeight - height) / 2;
}

} // namespace

Frames layout(Kind kind, double timeTextWidth) {
    // Only focus uses this width; music and idle ignore it.
    const double text = std::isfinite(timeTextWidth) && timeTextWidth > 0 ? timeTextWidth : 0;
    Frames frames;
    double leadingWidth = 0;
    switch (kind) {
    case Kind::music:
        frames.leading = {kInset, centredY(kCoverSide), kCoverSide, kCoverSide};
        leadingWidth = kCoverSide;
        break;
    case Kind::focus:
        frames.leading = {kInset, centredY(kRingSide), kRingSide, kRingSide};
        // The text starts at 12 + 14 + 6 = 32 and spans the full height.
        frames.time = platform::Rect{kInset + kRingSide + kFocusSpacing, 0, text, kHeight};
        leadingWidth = kRingSide + kFocusSpacing + text;
        break;
    case Kind::idle:
        frames.leading = {kInset, centredY(kDotSide), kDotSide, kDotSide};
        leadingWidth = kDotSide;
        break;
    }
    const bool hasTrailing = kind == Kind::music;
    const double content = leadingWidth + kSpacing + kMinGap + (hasTrailing ? kSpacing + kIndicatorWidth : 0);
    // Music needs 24 + 16 + 10 + 28 + 10 + 18 = 106, so the minimum of 196 wins. Focus needs 82
    // plus its text, so it widens past 114: a text of 120.5 gives 202.5, rounded up to 203.
    frames.width = std::max(kMinWidth, std::ceil(2 * kInset + content));
    if (hasTrailing) {
        frames.trailing = platform::Rect{frames.width - kInset - kIndicatorWidth, centredY(kIndicatorHeight),
                                         kIndicatorWidth, kIndicatorHeight};
    }
    return frames;
}

Colors colors(const TavrinTheme& theme) {
    const TavrinRGB primary = theme.textPrimary();
    // The values are matched to the fields of Colors by position, and all share one type, so a
    // swapped pair would still compile.
    return {theme.surfaceZodiz(),
            theme.zodizLine(),
            primary.withAlpha(primary.alpha * kDotOpacity),
            primary,
            theme.accent(),
            theme.accentEnd(),
            theme.accentVivid};
}

platform::Rect aspectFillCrop(double imageWidth, double imageHeight) {
    // Negating the comparison also catches NaN, for which every ordering test is false.
    if (!(imageWidth > 0) || !(imageHeight > 0) || !std::isfinite(imageWidth) ||
        !std::isfinite(imageHeight)) {
        return {};
    }
    const double side = std::min(imageWidth, imageHeight);
    // A 300 by 200 image gives a 200 square starting at x 50, y 0.
    return {(imageWidth - side) / 2, (imageHeight - side) / 2, side, side};
}

} // namespace TavrinZodizPreviewLayout
