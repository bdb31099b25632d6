/*
 * Checks the raw titles of the HUD kinds and the event that joins a kind with a level, a mute flag
 * and a timestamp. The level is clamped to the range 0 to 1 when the event is built, so equality
 * works on clamped levels.
 */
#include "Shared/Models/SystemHUDEvent.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(HUDType, RawValuesAreTheFixedSpanishTitlesMatchedExactly) {
    EXPECT_EQ(rawValue(HUDType::volume), "Volumen");
    EXPECT_EQ(rawValue(HUDType::brightness), "Brillo");
    EXPECT_EQ(HUDTypes::fromRaw("Volumen"), HUDType::volume);
    EXPECT_EQ(HUDTypes::fromRaw("Brillo"), HUDType::brightness);
    for (const char* other : {"volume", "brightness", "volumen", "Volumen ", ""}) {
        EXPECT_EQ(HUDTypes::fromRaw(other), std::nullopt) << other;
    }
}

TEST(SystemHUDEvent, ClampsTheLevelAndKeepsTheRest) {
    struct Case {
        float given;
        float stored;
    };
    // NaN has to end at 1. It fails every ordered comparison, so its result hangs on how the clamp
    // orders its operands, and rewriting the clamp can change it.
    const Case cases[] = {
        {1.7f, 1.0f},
        {-0.2f, 0.0f},
        {0.35f, 0.35f},
        {0.0f, 0.0f},
        {1.0f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
        {-std::numeric_limits<float>::infinity(), 0.0f},
    };
    for (const auto& c : cases) {
        const SystemHUDEvent event(HUDType::brightness, c.given, true, 788918400.5);
        EXPECT_EQ(event.value, c.stored) << c.given;
        EXPECT_EQ(event.type, HUDType::brightness);
        // Muting does not zero the level: every case is muted and still keeps its clamped value.
        EXPECT_TRUE(event.isMuted);
        EXPECT_EQ(event.timestamp, 788918400.5);
    }
}

TEST(SystemHUDEvent, EqualOnlyWhenAllFourFieldsAre) {
    const SystemHUDEvent event(HUDType::volume, 0.5f, false, 10);
    EXPECT_EQ(event, SystemHUDEvent(HUDType::volume, 0.5f, false, 10));
    EXPECT_NE(event, SystemHUDEvent(HUDType::brightness, 0.5f, false, 10));
    EXPECT_NE(event, SystemHUDEvent(HUDType::volume, 0.5f, true, 10));
    // Timestamps are compared without tolerance; a difference of 0.001 is enough.
    EXPECT_NE(event, SystemHUDEvent(HUDType::volume, 0.5f, false, 10.001));
    // Above 1 and exactly 1 are the same event once clamped.
    EXPECT_EQ(SystemHUDEvent(HUDType::volume, 3, false, 10), SystemHUDEvent(HUDType::volume, 1, false, 10));
}

} // namespace
