#pragma once

#include "Platform/Published.h"

#include <QWidget>

class CleanerScanSummaryStore;
class DiskCleanerServiceProtocol;
class TavrinSidebarValue;

// The cleaner's value at the end of its sidebar row: the scan's percentage,
// live, while one runs; else what the last scan found when that is
// anything; nothing otherwise. Main thread only; the service and the store
// must outlive it.
class CleanerSidebarValue final : public QWidget {
    Q_OBJECT

public:
    CleanerSidebarValue(DiskCleanerServiceProtocol& cleaner, CleanerScanSummaryStore& store,
                        QWidget* parent = nullptr);
    ~CleanerSidebarValue() override;

    // Hidden while there is nothing to show.
    TavrinSidebarValue* value() const { return value_; }

private:
    void refresh();

    DiskCleanerServiceProtocol& cleaner_;
    CleanerScanSummaryStore& store_;
    TavrinSidebarValue* value_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};
