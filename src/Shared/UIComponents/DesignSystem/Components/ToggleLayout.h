#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <string_view>

// What an on/off switch decides apart from painting: its size in the notch
// and in the hub window, the knob's place along its travel and the colours
// of each state, with the cross-fade between them while the knob slides.
// `position` runs from 0 (off) to 1 (on); a spring may carry it slightly past.
namespace ToggleLayout {

struct Metrics final {
    double width = 0;
    double height = 0;

    double knobDiameter() const { return height - 2 * kKnobInset(); }
    double travel() const { return width - height; }
    static constexpr double kKnobInset() { return 2; }

    friend constexpr bool operator==(const Metrics&, const Metrics&) = default;
};

Metrics metrics(bool isWindow);

inline constexpr double kBorderWidth = 1;
inline constexpr double kDisabledOpacity = 0.4;
inline constexpr double kKnobShadowOpacity = 0.3;
inline constexpr double kKnobShadowRadius = 1;
inline constexpr double kKnobShadowOffsetY = 0.5;

// The knob's left edge at `position`.
double knobX(const Metrics& metrics, double position);

TavrinRGB trackFill(const TavrinTheme& theme, bool isOn);
// Clear when on: the accent track needs no outline.
TavrinRGB border(const TavrinTheme& theme, bool isOn);
TavrinRGB knob(const TavrinTheme& theme);
// The colours part way between off and on; `position` is limited to 0...1.
TavrinRGB trackFillAt(const TavrinTheme& theme, double position);
TavrinRGB borderAt(const TavrinTheme& theme, double position);
// All four channels, alpha included, move from `from` to `to`.
TavrinRGB crossFade(const TavrinRGB& from, const TavrinRGB& to, double amount);

double opacity(bool isEnabled);

// The string-table key of the spoken value.
std::string_view accessibilityValueKey(bool isOn);

} // namespace ToggleLayout
