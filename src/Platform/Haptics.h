#pragma once

#include <cstdint>

namespace platform {

// Feedback felt through a force-sensing pointing device.
enum class HapticPattern : std::uint8_t { generic = 0, alignment = 1, levelChange = 2 };
enum class HapticPerformanceTime : std::uint8_t { standard = 0, now = 1, drawCompleted = 2 };

// Plays haptic feedback. Main thread only; where the hardware has none it does
// nothing, so callers never need to ask first.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void perform(HapticPattern pattern, HapticPerformanceTime time) = 0;
};

} // namespace platform
