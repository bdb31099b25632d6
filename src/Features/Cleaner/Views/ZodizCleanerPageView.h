#pragma once

#include "Platform/Published.h"

#include <QWidget>
#include <functional>

class DiskCleanerDashboardView;
class DiskCleanerServiceProtocol;
class QStackedLayout;
class TavrinPrimaryButton;
class TavrinSecondaryButton;

// The cleaner's page in the open notch: a row of buttons at the trailing
// edge (scan, then the way into the hub window's cleaner section, which
// becomes a review button once a scan has results) over the compact
// summary. The row carries titles when the page is wide enough for them and
// icons only otherwise; the review button keeps its title. The page owns
// whether its own scan button was pressed, which tells the summary an empty
// result from no scan yet: set at the press, and cleared again when that
// scan does not run to its end. Main thread only; the service must outlive
// it, while a scan it started may outlive the page.
class ZodizCleanerPageView final : public QWidget {
    Q_OBJECT

public:
    // Opens the hub window on the cleaner's section.
    using Opener = std::function<void()>;

    // Opens the hub window through the menu bar coordinator.
    explicit ZodizCleanerPageView(DiskCleanerServiceProtocol& cleanerService, QWidget* parent = nullptr);
    ZodizCleanerPageView(DiskCleanerServiceProtocol& cleanerService, Opener openCleanerWindow,
                         QWidget* parent = nullptr);
    ~ZodizCleanerPageView() override;

    bool hasScannedAtLeastOnce() const { return hasScannedAtLeastOnce_; }
    // The row with titles shows, not the one of icons.
    bool showsTitles() const { return showsTitles_; }
    QWidget* buttonRow() const;
    // The buttons of the row that shows; of the review and open-window
    // buttons one is hidden.
    TavrinSecondaryButton* scanButton() const;
    TavrinPrimaryButton* reviewButton() const;
    TavrinSecondaryButton* openWindowButton() const;
    DiskCleanerDashboardView* dashboard() const { return dashboard_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Header final {
        QWidget* row = nullptr;
        TavrinSecondaryButton* scan = nullptr;
        TavrinPrimaryButton* review = nullptr;
        TavrinSecondaryButton* openWindow = nullptr;
    };

    Header makeHeader(bool showsScanTitle);
    void refresh();
    void chooseHeader();
    void scan();
    void setHasScannedAtLeastOnce(bool hasScannedAtLeastOnce);
    const Header& shownHeader() const { return showsTitles_ ? wide_ : compact_; }

    DiskCleanerServiceProtocol& cleanerService_;
    Opener openCleanerWindow_;
    bool hasScannedAtLeastOnce_ = false;
    bool showsTitles_ = true;
    Header wide_;
    Header compact_;
    QStackedLayout* headers_ = nullptr;
    DiskCleanerDashboardView* dashboard_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};
