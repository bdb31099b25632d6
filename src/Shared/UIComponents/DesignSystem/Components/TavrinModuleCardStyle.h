#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinAppearance.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <optional>
#include <string>

// The frame of a module's tile on the hub's home page: a header row (module
// icon, title, optional status, optional open button) above the module's
// own content, with an optional wash of colour from the top-leading corner.
namespace TavrinModuleCardStyle {

inline constexpr double radius = TavrinTokens::Radius::cardHub;
// Between the header and the content, and between the header's items.
inline constexpr double spacing = TavrinTokens::Space::m;
inline constexpr double iconSize = TavrinTokens::Height::moduleIcon;
inline constexpr double titleSpacing = 1;
inline constexpr double minimumSpacer = TavrinTokens::Space::xxs;
inline constexpr double borderWidth = 1;
// The glow fades to nothing this far from the top-leading corner.
inline constexpr double glowRadius = 360;
inline constexpr TavrinTextStyle titleStyle = TavrinTextStyle::headline;
inline constexpr TavrinTextStyle statusStyle = TavrinTextStyle::callout;

// 20 for the hero tile, 16 for the others; the icon stays 32 in both.
double padding(bool isHero);
// The wash's colour at its centre: as much of the glow colour's own opacity
// as the accent wash starts with.
TavrinRGB glowStart(const TavrinRGB& glow, TavrinAppearance appearance);

TavrinRGB fill(const TavrinTheme& theme);
TavrinRGB border(const TavrinTheme& theme);
TavrinRGB titleColor(const TavrinTheme& theme);
TavrinRGB statusColor(const TavrinTheme& theme);

// The open button's tool tip and accessible name: the title when none is given.
std::string openLabel(const std::optional<std::string>& openLabel, const std::string& title);

} // namespace TavrinModuleCardStyle
