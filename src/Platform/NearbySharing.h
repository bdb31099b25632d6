#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace platform {

// Sending files to devices nearby, through the desktop's own sending
// window. Main thread only; `finished` is called on it once per share.
class NearbySharing {
public:
    virtual ~NearbySharing() = default;

    // Whether the desktop offers such a service at all.
    virtual bool isAvailable() const = 0;
    // Whether it would take these files.
    virtual bool canShare(const std::vector<std::filesystem::path>& urls) const = 0;
    // Shows the sending window for `urls`; `finished(true)` once they were
    // sent, `finished(false)` when sending failed or was cancelled.
    virtual void share(const std::vector<std::filesystem::path>& urls,
                       std::function<void(bool sent)> finished) = 0;
};

} // namespace platform
