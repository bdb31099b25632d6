#pragma once

#include "Platform/SystemSleep.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

// System sleep under the test's control. sleep() announces a suspend as the
// real backend does: the handler runs, then a held inhibitor is let go;
// wake() takes it again when it is still wanted. `events()` lists what
// happened in order ("take", "willSleep", "release"), so a test can check
// that the handler finished before the inhibitor went.
class FakeSystemSleep final : public SystemSleep {
public:
    void setWillSleepHandler(std::function<void()> willSleep) override { handler_ = std::move(willSleep); }
    void setSleepDelayWanted(bool wanted) override {
        if (wanted == wanted_) {
            return;
        }
        wanted_ = wanted;
        if (wanted && !asleep_) {
            take();
        } else if (!wanted) {
            release();
        }
    }

    void sleep() {
        asleep_ = true;
        if (handler_) {
            events_.emplace_back("willSleep");
            handler_();
        }
        release();
    }
    void wake() {
        asleep_ = false;
        if (wanted_) {
            take();
        }
    }

    bool wanted() const { return wanted_; }
    bool holding() const { return holding_; }
    bool hasHandler() const { return static_cast<bool>(handler_); }
    const std::vector<std::string>& events() const { return events_; }

private:
    void take() {
        if (!holding_) {
            holding_ = true;
            events_.emplace_back("take");
        }
    }
    void release() {
        if (holding_) {
            holding_ = false;
            events_.emplace_back("release");
        }
    }

    std::function<void()> handler_;
    bool wanted_ = false;
    bool holding_ = false;
    bool asleep_ = false;
    std::vector<std::string> events_;
};

} // namespace platform::testing
