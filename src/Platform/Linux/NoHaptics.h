#pragma once

#include "Platform/Haptics.h"
#include "Platform/Logger.h"

#include <atomic>

namespace platform {

// Linux pointing devices give no haptic feedback: every request is dropped,
// and the first one says so in the log.
class NoHaptics final : public Haptics {
public:
    explicit NoHaptics(Logger logger) : logger_(std::move(logger)) {}

    void perform(HapticPattern pattern, HapticPerformanceTime time) override;

private:
    Logger logger_;
    std::atomic<bool> logged_{false};
};

} // namespace platform
