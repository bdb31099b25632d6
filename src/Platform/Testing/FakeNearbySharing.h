#pragma once

#include "Platform/NearbySharing.h"

#include <utility>
#include <vector>

namespace platform::testing {

// A sending service the test switches on and answers for: `finish` plays the
// end of the last share.
class FakeNearbySharing final : public NearbySharing {
public:
    bool available = true;
    bool accepts = true;
    std::vector<std::vector<std::filesystem::path>> shares;

    bool isAvailable() const override { return available; }
    bool canShare(const std::vector<std::filesystem::path>&) const override { return accepts; }
    void share(const std::vector<std::filesystem::path>& urls,
               std::function<void(bool sent)> finished) override {
        shares.push_back(urls);
        pending_.push_back(std::move(finished));
    }
    // Ends the share at `index` (the oldest first).
    void finish(std::size_t index, bool sent) {
        if (index < pending_.size() && pending_[index]) {
            std::exchange(pending_[index], nullptr)(sent);
        }
    }

private:
    std::vector<std::function<void(bool)>> pending_;
};

} // namespace platform::testing
