#pragma once

#include "Platform/GlobalClickMonitor.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace platform::testing {

// Presses outside the program, made by the test.
class FakeGlobalClickMonitor final : public GlobalClickMonitor {
public:
    explicit FakeGlobalClickMonitor(bool canWatch = true) : canWatch_(canWatch) {}

    std::optional<Subscription> monitorMouseDownOutside(std::function<void()> handler) override {
        if (!canWatch_) {
            return std::nullopt;
        }
        const auto id = ++nextId_;
        (*handlers_)[id] = std::move(handler);
        std::weak_ptr<std::map<std::uint64_t, std::function<void()>>> weak = handlers_;
        return Subscription([weak, id] {
            if (auto handlers = weak.lock()) {
                handlers->erase(id);
            }
        });
    }

    // --- test controls ---
    // A press outside the program, told to every monitor.
    void click() {
        const auto snapshot = *handlers_;
        for (const auto& [id, handler] : snapshot) {
            if (handlers_->count(id) != 0) {
                handler();
            }
        }
    }
    std::size_t monitorCount() const { return handlers_->size(); }

private:
    bool canWatch_;
    std::uint64_t nextId_ = 0;
    std::shared_ptr<std::map<std::uint64_t, std::function<void()>>> handlers_ =
        std::make_shared<std::map<std::uint64_t, std::function<void()>>>();
};

} // namespace platform::testing
