/*
 * Appends each haptic with its requested time to a public list, in call order, and plays nothing.
 */
#pragma once

#include "Platform/Haptics.h"

#include <utility>
#include <vector>

namespace platform::testing {

// Records every haptic played.
class FakeHaptics final : public Haptics {
public:
    void perform(HapticPattern pattern, HapticPerformanceTime time) override {
        played.emplace_back(pattern, time);
    }

    // Compares the pattern alone, so the same pattern asked for at different times counts
    // together.
    std::size_t count(HapticPattern pattern) const {
        std::size_t n = 0;
        for (const auto& entry : played) {
            n += entry.first == pattern ? 1 : 0;
        }
        return n;
    }

    std::vector<std::pair<HapticPattern, HapticPerformanceTime>> played;
};

} // namespace platform::testing
