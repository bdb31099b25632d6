#pragma once

#include "Platform/NearbySharing.h"

namespace platform {

// Linux desktops offer no service that sends files to devices nearby: no
// share is ever taken, so every one ends in the "not available" notice.
class NoNearbySharing final : public NearbySharing {
public:
    bool isAvailable() const override { return false; }
    bool canShare(const std::vector<std::filesystem::path>& /*urls*/) const override { return false; }
    void share(const std::vector<std::filesystem::path>& /*urls*/,
               std::function<void(bool sent)> finished) override {
        if (finished) {
            finished(false);
        }
    }
};

} // namespace platform
