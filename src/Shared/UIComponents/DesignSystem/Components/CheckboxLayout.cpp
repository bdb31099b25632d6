/*
 * Maps a check box's mark to its glyph, colours and selected state, so that each mark gets either
 * a fill or an outline, never both.
 */
#include "Shared/UIComponents/DesignSystem/Components/CheckboxLayout.h"

namespace CheckboxLayout {

// Half of the 16-point side gives the round box a radius of 8.
double cornerRadius(bool isSquare) {
    return isSquare ? 4 : kSize / 2;
}

TavrinCheckboxMark mark(bool isOn) {
    return isOn ? TavrinCheckboxMark::on : TavrinCheckboxMark::off;
}

std::optional<std::string_view> glyph(TavrinCheckboxMark mark) {
    switch (mark) {
    case TavrinCheckboxMark::on:
        return "checkmark";
    case TavrinCheckboxMark::mixed:
        return "minus";
    case TavrinCheckboxMark::off:
        break;
    }
    return std::nullopt;
}

bool isSelected(TavrinCheckboxMark mark) {
    return mark == TavrinCheckboxMark::on;
}

std::optional<TavrinRGB> fill(const TavrinTheme& theme, TavrinCheckboxMark mark) {
    if (mark == TavrinCheckboxMark::off) {
        return std::nullopt;
    }
    // Checked and mixed boxes share this fill, so only the glyph tells them apart.
    return theme.accent();
}

std::optional<TavrinRGB> border(const TavrinTheme& theme, TavrinCheckboxMark mark) {
    if (mark != TavrinCheckboxMark::off) {
        return std::nullopt;
    }
    return theme.textTertiary();
}

TavrinRGB glyphColor(const TavrinTheme& theme) {
    return theme.onAccent();
}

} // namespace CheckboxLayout
