#pragma once

#include "Features/MainWindow/HubToast.h"
#include "Platform/BootTimeScheduler.h"

#include <functional>
#include <optional>
#include <string>

// The home page's one short notice. A new notice replaces the one on show
// at once and stays for its own full time; the timer of a replaced notice
// finds another one and leaves it alone. The timer waits on boot time and
// belongs to this object, so it dies with the page that owns it. Main
// thread only; the scheduler must outlive the object.
class HubHomeNotice final {
public:
    static constexpr double kSeconds = 1.8;

    HubHomeNotice(platform::BootTimeScheduler& scheduler, std::function<void()> onChange);
    HubHomeNotice(const HubHomeNotice&) = delete;
    HubHomeNotice& operator=(const HubHomeNotice&) = delete;

    const std::optional<HubToast>& current() const { return current_; }
    void show(std::string text);

private:
    platform::BootTimeScheduler& scheduler_;
    std::function<void()> onChange_;
    std::optional<HubToast> current_;
    platform::BootTimeJob expiry_;
};
