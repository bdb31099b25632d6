/*
 * Gives a filter chip its colours, count text and width from its state and measured texts.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinChipStyle.h"

#include <algorithm>

namespace TavrinChipStyle {

TavrinChipLook look(const TavrinTheme& theme, bool isOn) {
    if (isOn) {
        return {theme.accentText(), theme.accentSoft(), std::nullopt, TavrinTextStyle::calloutStrong};
    }
    return {theme.textSecondary(), theme.control(), theme.hairline(), TavrinTextStyle::callout};
}

std::string countText(std::optional<std::int64_t> count) {
    return count ? std::to_string(*count) : std::string();
}

double width(double titleWidth, std::optional<double> countWidth) {
    double content = std::max(titleWidth, 0.0);
    // A count of zero width still takes the gap. Title 40 and count 10 give 40 + 6 + 10 + 22 = 78.
    if (countWidth) {
        content += spacing + std::max(*countWidth, 0.0);
    }
    return content + 2 * horizontalInset;
}

} // namespace TavrinChipStyle
