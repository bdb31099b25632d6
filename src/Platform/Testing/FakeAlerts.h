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
    const std::vector<AlertContent>& shown() const { return shown_; }

private:
    ModalResponse response_ = kFirstButton;
    std::function<void()> whileShown_;
    std::vector<AlertContent> shown_;
};

} // namespace platform::testing
