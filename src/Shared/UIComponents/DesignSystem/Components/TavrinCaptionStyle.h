#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <optional>

// The small texts set around titles and at the foot of pages: the one-line
// eyebrow caption and the footnote with its leading symbol.
namespace TavrinCaptionStyle {

inline constexpr TavrinTextStyle eyebrowStyle = TavrinTextStyle::label;
inline constexpr TavrinTextStyle footnoteStyle = TavrinTextStyle::callout;
// Between the footnote's symbol and its text.
inline constexpr double footnoteSpacing = TavrinTokens::Space::xs;

// The caller's colour wins; otherwise the muted text colour, which raised
// contrast turns stronger.
TavrinRGB eyebrowColor(const TavrinTheme& theme, const std::optional<TavrinRGB>& color);
// Symbol and text alike; the caller cannot choose another.
TavrinRGB footnoteColor(const TavrinTheme& theme);

} // namespace TavrinCaptionStyle
