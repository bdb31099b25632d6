#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <optional>
#include <string_view>

// The three marks a check box shows.
enum class TavrinCheckboxMark { on, off, mixed };

// What a check box decides apart from painting: its box, the mark's glyph and
// the colours of each mark.
namespace CheckboxLayout {

inline constexpr double kSize = 16;
inline constexpr double kBorderWidth = 1.3;
inline constexpr TavrinTextStyle kGlyphStyle = TavrinTextStyle::system(9, TavrinFontWeight::heavy);

// A square box has small corners; the round one is a circle.
double cornerRadius(bool isSquare);
TavrinCheckboxMark mark(bool isOn);
// The system symbol drawn on the fill; none for an empty box.
std::optional<std::string_view> glyph(TavrinCheckboxMark mark);
// Only a full check reads as selected; the mixed mark does not.
bool isSelected(TavrinCheckboxMark mark);

// The fill of a checked or mixed box.
std::optional<TavrinRGB> fill(const TavrinTheme& theme, TavrinCheckboxMark mark);
// The outline of an empty box.
std::optional<TavrinRGB> border(const TavrinTheme& theme, TavrinCheckboxMark mark);
TavrinRGB glyphColor(const TavrinTheme& theme);

} // namespace CheckboxLayout
