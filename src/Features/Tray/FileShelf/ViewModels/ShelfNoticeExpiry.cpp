#include "Features/Tray/FileShelf/ViewModels/ShelfNoticeExpiry.h"

#include <utility>

ShelfNoticeExpiry::ShelfNoticeExpiry(platform::BootTimeScheduler& scheduler, double seconds,
                                     std::function<void()> reset)
    : scheduler_(scheduler), seconds_(seconds), reset_(std::move(reset)) {}

void ShelfNoticeExpiry::follow(long long value, bool isActive) {
    // Published values speak on every assignment; only a change restarts the wait.
    if (followed_ == value) {
        return;
    }
    followed_ = value;
    job_.cancel();
    if (!isActive) {
        return;
    }
    job_ = platform::BootTimeJob::after(scheduler_, seconds_, [this] {
        // The reset speaks back through follow(), which then sees a value at rest.
        if (reset_) {
            reset_();
        }
    });
}

void ShelfNoticeExpiry::stop() {
    job_.cancel();
    followed_.reset();
}
