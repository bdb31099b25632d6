#pragma once

#include <algorithm>
#include <cmath>

// A level such as a volume or a brightness, limited to 0…1. A level that is
// not a number reads as 0, so a broken reading never turns anything up.
inline float clampUnit(float value) {
    if (std::isnan(value)) {
        return 0.0F;
    }
    return std::clamp(value, 0.0F, 1.0F);
}
