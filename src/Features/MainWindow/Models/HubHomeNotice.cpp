#include "Features/MainWindow/Models/HubHomeNotice.h"

HubHomeNotice::HubHomeNotice(platform::BootTimeScheduler& scheduler, std::function<void()> onChange)
    : scheduler_(scheduler), onChange_(std::move(onChange)) {}

void HubHomeNotice::show(std::string text) {
    HubToast toast = HubToast::make(std::move(text));
    current_ = toast;
    // Only the newest notice's timer is kept: a replaced one would find
    // another notice anyway, and keeping one job means nothing outlives us.
    expiry_ = platform::BootTimeJob::after(scheduler_, kSeconds, [this, toast = std::move(toast)] {
        if (current_ == toast) {
            current_.reset();
            if (onChange_) {
                onChange_();
            }
        }
    });
    if (onChange_) {
        onChange_();
    }
}
