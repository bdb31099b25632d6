/*
 * Rounds scaled text sizes and maps the notch text size to its raw name, factor and label key;
 * both directions of the raw name use the one kRawValues table.
 */
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <cmath>

double TavrinTextStyle::scaledSize(double scale) const {
    // Doubling before rounding gives half-point steps: 11.5 at 0.9 is 10.35, doubled 20.7, rounded
    // 21, so 10.5.
    return std::round(size * scale * 2.0) / 2.0;
}

std::string_view rawValue(TavrinTextSize size) {
    return TavrinTextSizes::kRawValues.rawValue(size);
}

namespace TavrinTextSizes {

std::optional<TavrinTextSize> fromRaw(std::string_view raw) {
    return kRawValues.fromRaw(raw);
}

double scale(TavrinTextSize size) {
    switch (size) {
    case TavrinTextSize::compact:
        return 0.9;
    case TavrinTextSize::normal:
        return 1.0;
    case TavrinTextSize::large:
        return 1.1;
    }
    // Reached only by a value outside the enumerators, which counts as normal.
    return 1.0;
}

std::string_view labelKey(TavrinTextSize size) {
    switch (size) {
    case TavrinTextSize::compact:
        return "settings.appearance.textSize.compact";
    case TavrinTextSize::normal:
        return "settings.appearance.textSize.normal";
    case TavrinTextSize::large:
        return "settings.appearance.textSize.large";
    }
    return "settings.appearance.textSize.normal";
}

} // namespace TavrinTextSizes
