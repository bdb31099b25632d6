#pragma once

#include "Features/Cleaner/Services/DiskCleanerServiceProtocol.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The cleaner service as its screens see it, under the test's control: a
// scan asked for starts at once (scanning, progress 0) and ends when the test
// says so, with finds or cancelled. Like the real service it refuses a scan
// while one or a clean runs, answering false at once.
class FakeDiskCleanerService final : public DiskCleanerServiceProtocol {
public:
    platform::Published<std::vector<CleanerItem>>& foundItems() override { return items_; }
    platform::Published<bool>& isScanning() override { return scanning_; }
    platform::Published<bool>& isCleaning() override { return cleaning_; }
    platform::Published<double>& scanProgress() override { return progress_; }
    std::int64_t totalSelectedBytes() const override { return 0; }
    std::string formattedSelectedSize() const override { return {}; }

    void scanForCleanableItems(std::function<void(bool)> done = {}) override {
        ++scanRequests;
        if (scanning_.get() || cleaning_.get()) {
            ++refusedScans;
            if (done) {
                done(false);
            }
            return;
        }
        pending_ = std::move(done);
        progress_.set(0);
        scanning_.set(true);
    }
    void cleanSelectedItems(std::function<void(CleanerResult)> = {}) override {}
    void toggleSelection(const std::string&) override {}
    void selectAll() override {}
    void deselectAll() override {}
    void autoSelectSafeItems() override {}

    // The running scan ends with `found`, or is cancelled and keeps what
    // was there.
    void finishScan(std::vector<CleanerItem> found) {
        items_.set(std::move(found));
        progress_.set(1);
        end(true);
    }
    void cancelScan() { end(false); }
    void setProgress(double fraction) { progress_.set(fraction); }
    void setCleaning(bool cleaning) { cleaning_.set(cleaning); }
    void setItems(std::vector<CleanerItem> items) { items_.set(std::move(items)); }

    int scanRequests = 0;
    int refusedScans = 0;

private:
    void end(bool ranToEnd) {
        scanning_.set(false);
        if (auto done = std::exchange(pending_, {})) {
            done(ranToEnd);
        }
    }

    platform::Published<std::vector<CleanerItem>> items_;
    platform::Published<bool> scanning_{false};
    platform::Published<bool> cleaning_{false};
    platform::Published<double> progress_{0.0};
    std::function<void(bool)> pending_;
};
