#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinAppearance.h"

class QPainter;
class QPainterPath;
struct TavrinTheme;

// The backdrop behind a whole window's content, by the theme's appearance:
// for dark and light the theme's window colour; for liquid the window
// material with the liquid tint over it at half opacity (the token's own
// alpha is not used). `seeThrough` says whether the window shows what lies
// behind it (a translucent window over a compositor).
namespace WindowBackground {

void paint(QPainter& painter, const QPainterPath& shape, const TavrinTheme& theme,
           TavrinAppearance appearance, bool seeThrough);

// The opacity of the tint laid over the liquid material.
inline constexpr double kLiquidTintOpacity = 0.5;

} // namespace WindowBackground
