/*
 * Supplies the closed picker's colours and widths and escapes titles for the pop-up menu.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinMenuPickerModel.h"

#include <algorithm>

namespace TavrinMenuPickerModel {

TavrinMenuPickerLook look(const TavrinTheme& theme) {
    return {theme.control(), theme.hairline(), theme.textPrimary(), theme.textTertiary()};
}

std::string menuItemText(std::string_view title) {
    std::string text;
    // A lower bound: each '&' adds a character, as when "R&D" becomes "R&&D".
    text.reserve(title.size());
    for (const char c : title) {
        text.push_back(c);
        if (c == '&') {
            text.push_back('&');
        }
    }
    return text;
}

namespace {

// Shared by both width functions so that they stay inverse: titleWidth of an idealWidth gives back
// any title width from 0 up.
double chrome(double chevronWidth) {
    return 2 * horizontalPadding + spacing + minimumSpacer + spacing + std::max(chevronWidth, 0.0);
}

} // namespace

double titleWidth(double controlWidth, double chevronWidth) {
    return std::max(controlWidth - chrome(chevronWidth), 0.0);
}

double idealWidth(double titleWidth, double chevronWidth) {
    return chrome(chevronWidth) + std::max(titleWidth, 0.0);
}

} // namespace TavrinMenuPickerModel
