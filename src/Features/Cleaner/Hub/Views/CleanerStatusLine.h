#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"

class CleanerScanSummaryStore;
class DiskCleanerServiceProtocol;

// The cleaner's one-line status in the hub's module gallery, the same text
// as its tile's status: the scan's percentage, a clean running, when the
// last scan ran or that none has. Plain text in the row's own style and
// colour, which the gallery sets. Main thread only; the service and the
// store must outlive it.
class CleanerStatusLine final : public PlainTextBlock {
    Q_OBJECT

public:
    CleanerStatusLine(DiskCleanerServiceProtocol& cleaner, CleanerScanSummaryStore& store,
                      QWidget* parent = nullptr);
    ~CleanerStatusLine() override;

private:
    void refresh();

    DiskCleanerServiceProtocol& cleaner_;
    CleanerScanSummaryStore& store_;
    platform::SubscriptionSet subscriptions_;
};
