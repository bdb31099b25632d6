#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <cstdint>
#include <optional>
#include <string>

// What a filter chip shows in one state.
struct TavrinChipLook final {
    TavrinRGB text;
    TavrinRGB fill;
    // 1 point inside the capsule's edge; an on chip has none.
    std::optional<TavrinRGB> border;
    TavrinTextStyle titleStyle;

    friend bool operator==(const TavrinChipLook&, const TavrinChipLook&) = default;
};

// The capsule toggle of filter rows: sizes, the count's text and the colours
// of on and off.
namespace TavrinChipStyle {

inline constexpr double height = 28;
// At the leading and at the trailing edge; none above or below.
inline constexpr double horizontalInset = 11;
inline constexpr double spacing = 6;
inline constexpr double borderWidth = 1;
inline constexpr double countOpacity = 0.75;
inline constexpr TavrinTextStyle countStyle{11, TavrinFontWeight::medium, TavrinFontDesign::standard, true};

TavrinChipLook look(const TavrinTheme& theme, bool isOn);

// The count as a plain decimal integer; empty when there is none (a count of
// 0 still shows "0").
std::string countText(std::optional<std::int64_t> count);

// The chip's width: its content, the gap before a count, and the two insets.
double width(double titleWidth, std::optional<double> countWidth);

} // namespace TavrinChipStyle
