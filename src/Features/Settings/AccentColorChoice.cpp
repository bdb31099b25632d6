/*
 * Reads the stored accent text as a colour, finds that colour in the palette and writes a chosen
 * entry back. The index and the name both start from currentColor, so a text that does not parse
 * selects whichever entry matches the fallback colour.
 */
#include "Features/Settings/AccentColorChoice.h"

#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Shared/Models/TavrinSettings.h"

namespace AccentColorChoice {

TavrinRGB currentColor(const TavrinSettings& settings) {
    return TavrinRGB::fromHexString(settings.accentColorHex).value_or(TavrinTokens::mandarina);
}

std::optional<std::size_t> selectedIndex(const TavrinSettings& settings) {
    const TavrinRGB current = currentColor(settings);
    const auto& palette = TavrinTokens::accentPalette();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (palette[i].color == current) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> selectedNameKey(const TavrinSettings& settings) {
    if (const auto index = selectedIndex(settings)) {
        // The index was found in this same palette, so it needs no bounds check.
        return TavrinTokens::accentPalette()[*index].key;
    }
    return std::nullopt;
}

void choose(SettingsManagerProtocol& settingsManager, const TavrinTokens::AccentOption& option) {
    // The whole record is copied and handed back, so the fields not touched here keep their
    // values.
    TavrinSettings copy = settingsManager.settings();
    copy.accentColorHex = option.hex();
    settingsManager.updateSettings(copy);
}

SwatchLook swatchLook(const TavrinRGB& color, bool isSelected, const TavrinTheme& theme) {
    if (isSelected) {
        return {color, theme.window(), 2, theme.textPrimary(), 2};
    }
    return {color, theme.window(), 0, theme.hairline(), 1};
}

} // namespace AccentColorChoice
