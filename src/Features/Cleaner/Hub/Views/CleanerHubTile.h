#pragma once

#include "Core/Modules/TavrinHubTiles.h"
#include "Features/Cleaner/Hub/CleanerHubTileRules.h"
#include "Platform/Published.h"

#include <QWidget>
#include <string>

class CleanerScanSummaryStore;
class DiskCleanerServiceProtocol;
class PlainTextBlock;
class QStackedLayout;
class SymbolImage;
class TavrinModuleCard;
class TavrinPrimaryButton;
class TavrinProgressBar;
class TavrinSecondaryButton;
class TavrinSegmentBar;

// The cleaner's tile on the hub home grid: the scan's progress while one
// runs; else what the last scan found (the recoverable total over its
// largest categories, or that there was nothing) with a button to scan
// again, or, before any scan, an offer to scan. The card's status says what
// runs or when the last scan ran, and its live mark is on while a scan or a
// clean runs. It follows the service and the summary store, updating its
// pieces in place: a progress step touches only the bar and the status.
// Main thread only; the service and the store must outlive it.
class CleanerHubTile final : public QWidget {
    Q_OBJECT

public:
    using Content = CleanerHubTileRules::Content;

    CleanerHubTile(DiskCleanerServiceProtocol& cleaner, CleanerScanSummaryStore& store,
                   TavrinHubTileContext hub, QWidget* parent = nullptr);
    ~CleanerHubTile() override;

    // The card's status text now, in the application's language, timed by
    // the views' clock; the status line shows the same.
    static std::string status(DiskCleanerServiceProtocol& cleaner, CleanerScanSummaryStore& store);

    TavrinModuleCard* card() const { return card_; }
    Content content() const { return content_; }
    TavrinProgressBar* progressBar() const { return progress_; }
    PlainTextBlock* totalText() const { return total_; }
    PlainTextBlock* recoverableText() const { return recoverable_; }
    TavrinSegmentBar* segmentBar() const { return segments_; }
    PlainTextBlock* trashNote() const { return trashNote_; }
    PlainTextBlock* nothingText() const { return nothing_; }
    TavrinSecondaryButton* scanAgainButton() const { return scanAgain_; }
    PlainTextBlock* neverScannedText() const { return never_; }
    TavrinPrimaryButton* scanButton() const { return scan_; }

    QSize sizeHint() const override;

private:
    QWidget* makeScanning();
    QWidget* makeResult();
    QWidget* makeNothing();
    QWidget* makeNever();
    void refreshState();
    void refreshSummary();
    void applyTheme();
    void alignHeadline();
    void scan();

    DiskCleanerServiceProtocol& cleaner_;
    CleanerScanSummaryStore& store_;
    TavrinHubTileContext hub_;
    Content content_ = Content::neverScanned;
    TavrinModuleCard* card_ = nullptr;
    QStackedLayout* pages_ = nullptr;
    QWidget* scanningPage_ = nullptr;
    QWidget* resultPage_ = nullptr;
    QWidget* nothingPage_ = nullptr;
    QWidget* neverPage_ = nullptr;
    TavrinProgressBar* progress_ = nullptr;
    QWidget* headline_ = nullptr;
    PlainTextBlock* total_ = nullptr;
    PlainTextBlock* recoverable_ = nullptr;
    QWidget* recoverableSlot_ = nullptr;
    TavrinSegmentBar* segments_ = nullptr;
    SymbolImage* trashIcon_ = nullptr;
    PlainTextBlock* trashNote_ = nullptr;
    PlainTextBlock* nothing_ = nullptr;
    TavrinSecondaryButton* scanAgain_ = nullptr;
    PlainTextBlock* never_ = nullptr;
    TavrinPrimaryButton* scan_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};
