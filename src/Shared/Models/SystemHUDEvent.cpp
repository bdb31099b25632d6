/*
 * Maps HUD types to and from their raw values and builds events whose level is limited on
 * construction.
 */
#include "Shared/Models/SystemHUDEvent.h"

#include <cmath>

std::string_view rawValue(HUDType type) {
    return HUDTypes::kRawValues.rawValue(type);
}

std::optional<HUDType> HUDTypes::fromRaw(std::string_view raw) {
    return kRawValues.fromRaw(raw);
}

namespace {

float clampedLevel(float value) {
    // NaN needs its own test: it fails both comparisons and would be returned unchanged.
    if (std::isnan(value) || value > 1.0f) {
        return 1.0f;
    }
    if (value < 0.0f) {
        return 0.0f;
    }
    return value;
}

} // namespace

SystemHUDEvent::SystemHUDEvent(HUDType type, float value, bool isMuted, double timestamp)
    : type(type), value(clampedLevel(value)), isMuted(isMuted), timestamp(timestamp) {}
