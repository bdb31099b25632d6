#pragma once

#include "Platform/Locale.h"
#include "Shared/Models/SystemHUDEvent.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <string>

// What the volume and brightness bar of the open notch shows for one event,
// apart from painting: its symbol, its colours, its percentage and its
// measures. Pure; main thread like the view.
namespace ZodizBottomHUDBarRules {

// Between the pill and the level bar.
inline constexpr double kStackSpacing = 4;
// Between the symbol and the percentage.
inline constexpr double kPillSpacing = 5;
inline constexpr double kPillHorizontalInset = 9;
inline constexpr double kPillVerticalInset = 3;
inline constexpr double kOutlineWidth = 1;
inline constexpr double kShadowBlur = 6;
inline constexpr double kShadowOffsetY = 2;
inline constexpr double kBarHeight = 3;

inline constexpr TavrinTextStyle kSymbolStyle{10, TavrinFontWeight::semibold, TavrinFontDesign::standard,
                                              false};
inline constexpr TavrinTextStyle kPercentStyle{10.5, TavrinFontWeight::semibold, TavrinFontDesign::standard,
                                               true};

// The level the bar works with: the event's value, or 0 when it is not a
// finite number, limited to 0...1. The HUD service already clamps what it
// publishes, but the field is open to anyone who builds an event.
double level(const SystemHUDEvent& event);

// The symbol's name: the sun's two steps for brightness; for volume the
// slashed speaker when muted or silent, else one to three waves by thirds.
std::string iconName(const SystemHUDEvent& event);

TavrinRGB symbolColor(const TavrinTheme& theme, HUDType type);
TavrinRGB percentColor(const TavrinTheme& theme);
TavrinRGB levelColor(const TavrinTheme& theme, HUDType type);
TavrinRGB pillColor(const TavrinTheme& theme);
TavrinRGB outlineColor(const TavrinTheme& theme);
// Black at this opacity: a lighter shadow on the light appearance.
double shadowOpacity(const TavrinTheme& theme);

// The level as a whole percentage in `locale`; a muted volume still shows it.
std::string percentText(const SystemHUDEvent& event, const platform::Locale& locale);

} // namespace ZodizBottomHUDBarRules
