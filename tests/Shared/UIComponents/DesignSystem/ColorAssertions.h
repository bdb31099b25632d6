#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace tavrin::testing {

// The colour is within `bytes` (per channel, of 255) of the 24-bit value; the
// figures colour work is specified in are rounded to such hex values.
inline ::testing::AssertionResult isNearHex(const TavrinRGB& color, std::uint32_t hex, int bytes = 1) {
    const TavrinRGB expected = TavrinRGB::fromHex(hex, color.alpha);
    const double limit = (bytes + 0.5) / 255.0;
    if (std::abs(color.red - expected.red) <= limit && std::abs(color.green - expected.green) <= limit &&
        std::abs(color.blue - expected.blue) <= limit) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << color.hexString() << " (" << color.red << ", " << color.green
                                         << ", " << color.blue << ") is not near " << expected.hexString();
}

} // namespace tavrin::testing
