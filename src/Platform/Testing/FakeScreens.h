#pragma once

#include "Platform/Screens.h"

#include <optional>
#include <utility>
#include <vector>

namespace platform::testing {

// Screens under the test's control; a change reaches observers only when the
// test calls notifyChange(), the way the windowing system reports it afterwards.
class FakeScreens final : public Screens {
public:
    std::vector<ScreenDescription> screens() const override { return screens_; }
    std::optional<Rect> mainScreenFrame() const override {
        if (mainFrame_) {
            return mainFrame_;
        }
        return screens_.empty() ? std::nullopt : std::optional<Rect>(screens_.front().frame);
    }
    Subscription observeChanges(std::function<void()> handler) override {
        return changes_.subscribe([h = std::move(handler)](const Signal&) { h(); });
    }

    // --- test controls ---
    void setScreens(std::vector<ScreenDescription> screens) { screens_ = std::move(screens); }
    // Overrides the current screen's frame (by default the first screen's).
    void setMainScreenFrame(std::optional<Rect> frame) { mainFrame_ = frame; }
    void notifyChange() { changes_.send(Signal{}); }
    std::size_t observerCount() const { return changes_.subscriberCount(); }

private:
    std::vector<ScreenDescription> screens_;
    std::optional<Rect> mainFrame_;
    Subject<Signal> changes_;
};

} // namespace platform::testing
