/*
 * Computes what a card shows from plain values: frames from its size, text from the file's name,
 * and colours from the theme and the card's state. The badge's text passes through pathExtension()
 * and oneLineName() before it is upper-cased and cut, so a control character in an extension
 * cannot break the badge's line. Nothing is kept between calls.
 */
#include "Features/Tray/FileShelf/ViewModels/ShelfCardRules.h"

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/Utilities/UnicodeText.h"

namespace ShelfCardRules {

Layout layout(platform::Size cardSize) {
    const double innerWidth = cardSize.width - 2 * contentInset;
    // What remains after two insets, the gap and the text block. A card of 120 x 130 gets a
    // thumbnail of 104 x 76; its text starts at 8 + 76 + 6 = 90 and ends at 122, one inset above
    // the bottom.
    const double thumbnailHeight = cardSize.height - 2 * contentInset - textGap - textBlockHeight;
    Layout result;
    result.card = {0, 0, cardSize.width, cardSize.height};
    result.thumbnail = {contentInset, contentInset, innerWidth, thumbnailHeight};
    result.textBlock = {contentInset, contentInset + thumbnailHeight + textGap, innerWidth, textBlockHeight};
    return result;
}

std::string oneLineName(std::string_view name) {
    // Repaired first, because the scan below relies on valid UTF-8: there 0xC2 and 0xE2 occur only
    // as the first byte of a character, so a match cannot begin in the middle of one.
    const std::string text = UnicodeText::wellFormed(name);
    std::string out;
    out.reserve(text.size());
    bool inRun = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // C0 and DEL; C1 (U+0080 to U+009F); the line and paragraph separators.
        std::size_t control = 0;
        if (byte < 0x20 || byte == 0x7F) {
            control = 1;
        } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            control = 2;
        } else if (byte == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            control = 3;
        }
        if (control > 0) {
            // Only the first control character of a run writes a space: "a", CR, LF, tab, "b"
            // becomes "a b". Ordinary spaces are not part of a run and are kept as they are.
            if (!inRun) {
                out += ' ';
            }
            inRun = true;
            i += control;
            continue;
        }
        inRun = false;
        out += text[i++];
    }
    return out;
}

std::string pathExtension(const std::filesystem::path& fileURL) {
    const std::string name = fileURL.filename().string();
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return {};
    }
    // "archive.tar.gz" gives "gz", and a name that ends in its only dot gives an empty string, so
    // badgeText() shows no badge for it.
    return name.substr(dot + 1);
}

std::optional<std::string> badgeText(const std::filesystem::path& fileURL) {
    const std::string extension = pathExtension(fileURL);
    if (extension.empty()) {
        return std::nullopt;
    }
    // Upper-casing first: "ß" grows to "SS" before the cut.
    return UnicodeText::prefix(UnicodeText::uppercased(oneLineName(extension)), badgeCharacterLimit);
}

CardStyle cardStyle(const TavrinTheme& theme, bool isSelected, bool isHovered) {
    CardStyle style;
    style.fill = isHovered ? theme.cardRaised() : theme.card();
    // Selection wins over hover and contrast for the border, while the fill follows hover alone. A
    // selected card under the pointer thus has the raised fill and the accent border of width 2;
    // the other cases keep the default width of 1.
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
