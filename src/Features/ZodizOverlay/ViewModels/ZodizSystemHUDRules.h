#pragma once

#include "Shared/Models/SystemHUDEvent.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

#include <string>

struct TavrinTheme;

// What the notch's volume and brightness row shows for one event: its
// symbol (which does not follow the level), the colours of the symbol, the
// circle behind it and the bar, and whether a click on the symbol mutes.
class ZodizSystemHUDRules final {
public:
    ZodizSystemHUDRules() = delete;

    // Row metrics, in points.
    static constexpr double rowSpacing = 12;
    static constexpr double horizontalPadding = 16;
    static constexpr double iconSide = 24;
    static constexpr double percentWidth = 40;
    static constexpr double barHeight = 6;
    static constexpr double iconSymbolSize = 12;
    static constexpr double percentTextSize = 11.5;

    // The spring the HUD comes and goes in, the bar below the open notch included.
    static constexpr TavrinAnimationCurve appearance = TavrinAnimationCurve::spring(0.28, 0.75);

    struct Face final {
        std::string symbol;
        TavrinRGB symbolColor;
        TavrinRGB circleColor;
        TavrinRGB barColor;
        // Localization key of the symbol's accessible name.
        std::string accessibilityKey;
        // A click on the symbol toggles mute (volume only).
        bool togglesMute = false;
        // The level the bar and the percent show: 0...1, never a non-number.
        double level = 0;
    };

    static Face face(const SystemHUDEvent& event, const TavrinTheme& theme);
};
