#pragma once

#include "Platform/RawValues.h"

#include <array>
#include <optional>
#include <string_view>

// Weights of the text styles, lightest first.
enum class TavrinFontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

// The face family of a text style: the system text face (`standard`), a
// monospaced one for code, or the rounded and serif variants.
enum class TavrinFontDesign { standard, monospaced, rounded, serif };

// One named text style: a size at scale 1, a weight, a design and whether
// digits keep equal widths (so changing figures do not wobble).
struct TavrinTextStyle final {
    double size = 13;
    TavrinFontWeight weight = TavrinFontWeight::regular;
    TavrinFontDesign design = TavrinFontDesign::standard;
    bool monospacedDigit = false;

    static const TavrinTextStyle title1;
    static const TavrinTextStyle title2;
    static const TavrinTextStyle headline;
    static const TavrinTextStyle body;
    static const TavrinTextStyle bodyMedium;
    static const TavrinTextStyle bodyStrong;
    static const TavrinTextStyle callout;
    static const TavrinTextStyle calloutStrong;
    static const TavrinTextStyle label;
    static const TavrinTextStyle metric;
    static const TavrinTextStyle metricLarge;
    static const TavrinTextStyle code;

    // A figure style half a point larger than asked, with equal-width digits.
    static constexpr TavrinTextStyle metricOf(double size, TavrinFontWeight weight) {
        return {size + 0.5, weight, TavrinFontDesign::standard, true};
    }
    // A large semibold figure with equal-width digits.
    static constexpr TavrinTextStyle display(double size) {
        return {size, TavrinFontWeight::semibold, TavrinFontDesign::standard, true};
    }
    static constexpr TavrinTextStyle system(double size, TavrinFontWeight weight,
                                            TavrinFontDesign design = TavrinFontDesign::standard) {
        return {size, weight, design, false};
    }

    // The size at `scale`, landing on whole or half points (halves away from zero).
    double scaledSize(double scale) const;

    friend constexpr bool operator==(const TavrinTextStyle&, const TavrinTextStyle&) = default;
};

inline constexpr TavrinTextStyle TavrinTextStyle::title1{22, TavrinFontWeight::bold,
                                                         TavrinFontDesign::standard, false};
inline constexpr TavrinTextStyle TavrinTextStyle::title2{17, TavrinFontWeight::semibold,
                                                         TavrinFontDesign::standard, false};
inline constexpr TavrinTextStyle TavrinTextStyle::headline{14, TavrinFontWeight::semibold,
                                                           TavrinFontDesign::standard, false};
inline constexpr TavrinTextStyle TavrinTextStyle::body{13, TavrinFontWeight::regular,
                                                       TavrinFontDesign::standard, false};
inline constexpr TavrinTextStyle TavrinTextStyle::bodyMedium{13, TavrinFontWeight::medium,
                                                             TavrinFontDesign::standard, false};
inline constexpr TavrinTextStyle TavrinTextStyle::bodyStrong{13, TavrinFontWeight::semibold,
                                                             TavrinFontDesign::standard, false};
inline constexpr TavrinTextStyle TavrinTextStyle::callout{12, TavrinFontWeight::regular,
                                                          TavrinFontDesign::standard, false};
inline constexpr TavrinTextStyle TavrinTextStyle::calloutStrong{12, TavrinFontWeight::semibold,
                                                                TavrinFontDesign::standard, false};
inline constexpr TavrinTextStyle TavrinTextStyle::label{11.5, TavrinFontWeight::semibold,
                                                        TavrinFontDesign::standard, false};
inline constexpr TavrinTextStyle TavrinTextStyle::metric{11, TavrinFontWeight::medium,
                                                         TavrinFontDesign::standard, true};
inline constexpr TavrinTextStyle TavrinTextStyle::metricLarge{20, TavrinFontWeight::semibold,
                                                              TavrinFontDesign::standard, true};
inline constexpr TavrinTextStyle TavrinTextStyle::code{12, TavrinFontWeight::regular,
                                                       TavrinFontDesign::monospaced, false};

// The notch text size chosen in the settings. Raw value = the case name.
enum class TavrinTextSize { compact, normal, large };

std::string_view rawValue(TavrinTextSize size);

namespace TavrinTextSizes {
inline constexpr auto kRawValues = platform::rawValues<TavrinTextSize>({
    {TavrinTextSize::compact, "compact"},
    {TavrinTextSize::normal, "normal"},
    {TavrinTextSize::large, "large"},
});
// Only the exact lower-case names are accepted.
std::optional<TavrinTextSize> fromRaw(std::string_view raw);
inline constexpr std::array<TavrinTextSize, 3> allCases = kRawValues.allCases();
// 0.9, 1.0 and 1.1.
double scale(TavrinTextSize size);
// The string-table key of the size's label.
std::string_view labelKey(TavrinTextSize size);
} // namespace TavrinTextSizes
