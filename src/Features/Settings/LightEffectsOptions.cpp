/*
 * Turns a settings record into the rows, slider position and text the card shows, and turns the
 * user's choices back into stored fields. The setters all go through write(), so none of them
 * touches the store on its own. sliderPosition() and intensity() convert in opposite directions
 * with the same bounds, so whole percents within them survive the round trip.
 */
#include "Features/Settings/LightEffectsOptions.h"

#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Shared/Models/TavrinSettings.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <algorithm>
#include <cmath>

namespace LightEffectsOptions {

std::vector<Row> rows(const TavrinSettings& settings) {
    std::vector<Row> result{Row::tint, Row::divider, Row::neon};
    if (settings.neonBorderEnabled) {
        result.push_back(Row::intensity);
    }
    // With both switches on the list has nine entries, with both off seven: tint, divider, neon,
    // divider, particles, divider, dim.
    result.insert(result.end(), {Row::divider, Row::particles});
    if (settings.artworkParticlesEnabled) {
        result.push_back(Row::style);
    }
    result.insert(result.end(), {Row::divider, Row::dim});
    return result;
}

int sliderPosition(double value) {
    // lround, because a plain cast would cut products that land just under a whole number: 0.29 *
    // 100 is slightly below 29 and would become 28.
    const int low = static_cast<int>(std::lround(minIntensity * sliderScale));
    const int high = static_cast<int>(std::lround(maxIntensity * sliderScale));
    // A stored value outside the range (or not a number) stands at the nearer end.
    if (!(value >= minIntensity)) {
        return low;
    }
    return std::min(high, static_cast<int>(std::lround(value * sliderScale)));
}

double intensity(int position) {
    const int low = static_cast<int>(std::lround(minIntensity * sliderScale));
    const int high = static_cast<int>(std::lround(maxIntensity * sliderScale));
    // 45 gives 0.45; 5 is first raised to 10 and gives 0.1.
    return static_cast<double>(std::clamp(position, low, high)) / sliderScale;
}

std::string intensityText(double value, const platform::Locale& locale) {
    return locPercent(value, locale);
}

ZodizLightEffect::Style selectedStyle(const TavrinSettings& settings) {
    return ZodizLightEffect::styleOrDefault(settings.lightEffectStyle);
}

void write(SettingsManagerProtocol& settingsManager, const std::function<void(TavrinSettings&)>& change) {
    TavrinSettings copy = settingsManager.settings();
    change(copy);
    settingsManager.updateSettings(copy);
}

void setArtworkTint(SettingsManagerProtocol& settingsManager, bool isOn) {
    write(settingsManager, [isOn](TavrinSettings& s) { s.artworkTintEnabled = isOn; });
}

void setNeonBorder(SettingsManagerProtocol& settingsManager, bool isOn) {
    write(settingsManager, [isOn](TavrinSettings& s) { s.neonBorderEnabled = isOn; });
}

// Stores the value as given: the range is kept by intensity() for slider positions and by
// sliderPosition() when the value is read back.
void setNeonIntensity(SettingsManagerProtocol& settingsManager, double value) {
    write(settingsManager, [value](TavrinSettings& s) { s.neonIntensity = value; });
}

void setParticles(SettingsManagerProtocol& settingsManager, bool isOn) {
    write(settingsManager, [isOn](TavrinSettings& s) { s.artworkParticlesEnabled = isOn; });
}

void setStyle(SettingsManagerProtocol& settingsManager, ZodizLightEffect::Style style) {
    write(settingsManager, [style](TavrinSettings& s) {
        // The record keeps the style as text, which selectedStyle() reads back.
        s.lightEffectStyle = std::string(ZodizLightEffect::rawValue(style));
    });
}

void setDimDuringFocus(SettingsManagerProtocol& settingsManager, bool isOn) {
    write(settingsManager, [isOn](TavrinSettings& s) { s.dimDuringFocus = isOn; });
}

} // namespace LightEffectsOptions
