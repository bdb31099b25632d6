#pragma once

#include "Platform/Alerts.h"

#include <functional>
#include <vector>

namespace platform::testing {

// Answers every alert with a set response, after running `whileShown` as if
// from inside the alert's nested loop.
class FakeAlerts final : public Alerts {
public:
    void setResponse(ModalResponse response) { response_ = response; }
    void setWhileShown(std::function<void()> work) { whileShown_ = std::move(work); }
    ModalResponse runModal(const AlertContent& alert) override {
        shown_.push_back(alert);
        if (whileShown_) {
            whileShown_();
        }
        return response_;
    }
    // Opened alerts wait until the test answers them, oldest first.
    void open(const AlertContent& alert, std::function<void(ModalResponse)> done) override {
        shown_.push_back(alert);
        waiting_.push_back(std::move(done));
    }
    std::size_t waitingCount() const { return waiting_.size(); }
    // Ends the oldest waiting alert with `response`; false when none waits.
    bool answer(ModalResponse response) {
        if (waiting_.empty()) {
            return false;
        }
        auto done = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        done(response);
        return true;
    }
    const std::vector<AlertContent>& shown() const { return shown_; }

private:
    ModalResponse response_ = kFirstButton;
    std::function<void()> whileShown_;
    std::vector<AlertContent> shown_;
    std::vector<std::function<void(ModalResponse)>> waiting_;
};

} // namespace platform::testing
