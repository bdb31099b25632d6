#pragma once

#include "Platform/ScrollWheelMonitor.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace platform::testing {

// The scroll events of one pretend window, sent by the test.
class FakeScrollWheelMonitor final : public ScrollWheelMonitor {
public:
    explicit FakeScrollWheelMonitor(std::uint64_t windowID = 7) : windowID_(windowID) {}

    std::uint64_t windowID() const override { return windowID_; }
    Subscription monitorScrollWheel(Handler handler) override {
        const auto id = ++nextId_;
        (*handlers_)[id] = std::move(handler);
        std::weak_ptr<std::map<std::uint64_t, Handler>> weak = handlers_;
        return Subscription([weak, id] {
            if (auto handlers = weak.lock()) {
                handlers->erase(id);
            }
        });
    }

    // --- test controls ---
    // Delivers `event` as the window would: answers whether a monitor swallowed it.
    bool send(const ScrollEvent& event) {
        const auto snapshot = *handlers_;
        for (const auto& [id, handler] : snapshot) {
            if (handler(event)) {
                return true;
            }
        }
        return false;
    }
    std::size_t monitorCount() const { return handlers_->size(); }

private:
    std::uint64_t windowID_;
    std::uint64_t nextId_ = 0;
    std::shared_ptr<std::map<std::uint64_t, Handler>> handlers_ =
        std::make_shared<std::map<std::uint64_t, Handler>>();
};

} // namespace platform::testing
