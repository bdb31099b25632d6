#pragma once

#include "Platform/Locale.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/ZodizLightEffect.h"

#include <functional>
#include <string>
#include <vector>

class SettingsManagerProtocol;
struct TavrinSettings;

// What the light effects card shows and writes: its rows for a record, the
// intensity slider's scale and text, and the style the segmented control
// selects. Each write copies the current record, changes one field and hands
// the whole copy to the store. Main thread only for the writes.
namespace LightEffectsOptions {

enum class Row { tint, divider, neon, intensity, particles, style, dim };

// Top to bottom. The intensity row only while the neon border is on, the
// style control only while the particles are; the dividers always.
std::vector<Row> rows(const TavrinSettings& settings);

// The slider moves in whole percents, the steps its value reads in, between
// these two ends: both ends are reached exactly, a drag never writes outside
// them, and it writes (and saves) once per value the user can tell apart
// rather than once per pixel of pointer travel.
inline constexpr double minIntensity = 0.1;
inline constexpr double maxIntensity = 1.0;
inline constexpr int sliderScale = 100;
int sliderPosition(double intensity);
double intensity(int sliderPosition);
// The intensity as a whole percentage in `locale` ("45 %", "45%").
std::string intensityText(double intensity, const platform::Locale& locale);

// The stored style, or particles for a text that names none (case-sensitive).
ZodizLightEffect::Style selectedStyle(const TavrinSettings& settings);

// The store's record with one field changed by `change`.
void write(SettingsManagerProtocol& settingsManager, const std::function<void(TavrinSettings&)>& change);

void setArtworkTint(SettingsManagerProtocol& settingsManager, bool isOn);
void setNeonBorder(SettingsManagerProtocol& settingsManager, bool isOn);
void setNeonIntensity(SettingsManagerProtocol& settingsManager, double intensity);
void setParticles(SettingsManagerProtocol& settingsManager, bool isOn);
void setStyle(SettingsManagerProtocol& settingsManager, ZodizLightEffect::Style style);
void setDimDuringFocus(SettingsManagerProtocol& settingsManager, bool isOn);

} // namespace LightEffectsOptions
