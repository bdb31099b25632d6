#pragma once

#include "Platform/PowerSources.h"

#include <utility>

namespace platform::testing {

// Power sources under the test's control: setSources() changes what the next
// read sees and notify() plays a change notification.
class FakePowerSources final : public PowerSources {
public:
    // None means the system gives no power information.
    void setSources(std::optional<std::vector<PowerSourceDescription>> sources) {
        sources_ = std::move(sources);
    }
    // Whether startObserving() succeeds.
    void setCanObserve(bool canObserve) { canObserve_ = canObserve; }

    std::optional<std::vector<PowerSourceDescription>> copyPowerSources() override {
        ++readCount_;
        return sources_;
    }
    bool startObserving(std::function<void()> onChange) override {
        if (!canObserve_) {
            return false;
        }
        onChange_ = std::move(onChange);
        return true;
    }
    void stopObserving() override { onChange_ = nullptr; }

    void notify() {
        if (onChange_) {
            onChange_();
        }
    }
    bool isObserved() const { return static_cast<bool>(onChange_); }
    int readCount() const { return readCount_; }

private:
    std::optional<std::vector<PowerSourceDescription>> sources_ = std::vector<PowerSourceDescription>{};
    bool canObserve_ = true;
    std::function<void()> onChange_;
    int readCount_ = 0;
};

} // namespace platform::testing
