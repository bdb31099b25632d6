#include "Features/Tray/FileShelf/ViewModels/ShelfCardRules.h"

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/Utilities/UnicodeText.h"

namespace ShelfCardRules {

Layout layout(platform::Size cardSize) {
    const double innerWidth = cardSize.width - 2 * contentInset;
    const double thumbnailHeight = cardSize.height - 2 * contentInset - textGap - textBlockHeight;
    Layout result;
    result.card = {0, 0, cardSize.width, cardSize.height};
    result.thumbnail = {contentInset, contentInset, innerWidth, thumbnailHeight};
    result.textBlock = {contentInset, contentInset + thumbnailHeight + textGap, innerWidth, textBlockHeight};
    return result;
}

std::string pathExtension(const std::filesystem::path& fileURL) {
    const std::string name = fileURL.filename().string();
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return {};
    }
    return name.substr(dot + 1);
}

std::optional<std::string> badgeText(const std::filesystem::path& fileURL) {
    const std::string extension = pathExtension(fileURL);
    if (extension.empty()) {
        return std::nullopt;
    }
    // Upper-casing first: "ß" grows to "SS" before the cut.
    return UnicodeText::prefix(UnicodeText::uppercased(UnicodeText::wellFormed(extension)),
                               badgeCharacterLimit);
}

CardStyle cardStyle(const TavrinTheme& theme, bool isSelected, bool isHovered) {
    CardStyle style;
    style.fill = isHovered ? theme.cardRaised() : theme.card();
    if (isSelected) {
        style.border = theme.accent();
        style.borderWidth = 2;
    } else if (isHovered || theme.increaseContrast) {
        style.border = theme.strongLine();
    } else {
        style.border = theme.hairline();
    }
    style.checkmarkOpacity = isSelected || isHovered ? 1 : 0;
    style.showsRemoveButton = isHovered;
    return style;
}

TavrinRGB sizeTextColor(const TavrinTheme& theme) {
    return theme.increaseContrast ? theme.textSecondary() : theme.textTertiary();
}

TavrinRGB frameLineColor(const TavrinTheme& theme) {
    return theme.increaseContrast ? theme.strongLine() : theme.hairline();
}

} // namespace ShelfCardRules
