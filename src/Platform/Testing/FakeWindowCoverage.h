/*
 * Keeps a map of watchers that the test notifies by hand, each under a fresh id that its
 * subscription uses to remove it.
 */
#pragma once

#include "Platform/WindowCoverage.h"

#include <cstdint>
#include <map>
#include <memory>

namespace platform::testing {

// A desktop whose windows are covered and uncovered when the test says so.
class FakeWindowCoverage final : public WindowCoverage {
public:
    Subscription watch(std::uint64_t nativeWindow, std::function<void(bool covered)> onChange) override {
        const auto id = ++next_;
        watchers_->emplace(id, Watcher{nativeWindow, std::move(onChange)});
        // Held weakly, so a subscription that outlives this object finds no map to erase from.
        return Subscription([watchers = std::weak_ptr(watchers_), id] {
            if (const auto alive = watchers.lock()) {
                alive->erase(id);
            }
        });
    }

    // Covers (or uncovers) every window watched now.
    void coverAll(bool covered) {
        // Loops over a copy, since a handler may end or add a watch and change the map. A watcher
        // removed during the pass is still called; one added waits for the next.
        const auto watchers = *watchers_;
        for (const auto& [id, watcher] : watchers) {
            watcher.onChange(covered);
        }
    }
    std::size_t watchedCount() const { return watchers_->size(); }

private:
    struct Watcher {
        std::uint64_t window;
        std::function<void(bool)> onChange;
    };
    std::shared_ptr<std::map<std::uint64_t, Watcher>> watchers_ =
        std::make_shared<std::map<std::uint64_t, Watcher>>();
    std::uint64_t next_ = 0;
};

} // namespace platform::testing
