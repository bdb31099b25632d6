/*
 * Implements Clock with the standard library's system and steady clocks.
 */
#pragma once

#include "Platform/Clock.h"

namespace platform {

class SystemClock final : public Clock {
public:
    double now() const override;
    double monotonic() const override;
};

} // namespace platform
