#pragma once

#include "Platform/RawValues.h"

#include <array>
#include <optional>
#include <string_view>

// Which level a HUD shows. The raw values are fixed Spanish titles; the type
// is never persisted.
enum class HUDType { volume, brightness };

std::string_view rawValue(HUDType type);

namespace HUDTypes {

inline constexpr auto kRawValues = platform::rawValues<HUDType>({
    {HUDType::volume, "Volumen"},
    {HUDType::brightness, "Brillo"},
});

// Exact match against the raw values ("Volumen", "Brillo").
std::optional<HUDType> fromRaw(std::string_view raw);
inline constexpr std::array<HUDType, 2> allCases = kRawValues.allCases();

} // namespace HUDTypes

// One change of output volume or display brightness, shown in the notch's HUD.
struct SystemHUDEvent final {
    HUDType type = HUDType::volume;
    // The new level, 0...1.
    float value = 0;
    bool isMuted = false;
    // Seconds since 2001-01-01 UTC.
    double timestamp = 0;

    // `value` is clamped to 0...1; a NaN level counts as full.
    SystemHUDEvent(HUDType type, float value, bool isMuted, double timestamp);

    friend bool operator==(const SystemHUDEvent&, const SystemHUDEvent&) = default;
};
