#pragma once

#include "Features/Cleaner/ViewModels/CleanerWindowRules.h"
#include "Platform/Published.h"

#include <QWidget>
#include <array>
#include <functional>

class CleanerDiskRing;
class CleanerLegendRow;
class PlainTextBlock;
class TavrinEyebrow;
class TavrinPrimaryButton;
class TavrinSecondaryButton;

// The left card of the clean tab's overview: the home volume's name and
// size, the disk ring with the used, recoverable and free space (or the
// scan's progress), a three-row legend, and the page's main button: scan,
// rescan or cancel the running scan. It shows what its page hands it and
// calls back; it keeps nothing. Main thread only.
class CleanerHeroCard final : public QWidget {
    Q_OBJECT

public:
    CleanerHeroCard(std::function<void()> scan, std::function<void()> cancelScan, QWidget* parent = nullptr);
    ~CleanerHeroCard() override;

    void setState(const CleanerWindowRules::PageState& state);

    TavrinEyebrow* title() const { return title_; }
    // Hidden without a reading.
    PlainTextBlock* total() const { return total_; }
    CleanerDiskRing* ring() const { return ring_; }
    // Used, recoverable and free, in that order.
    CleanerLegendRow* legendRow(std::size_t row) const { return legend_.at(row); }
    TavrinPrimaryButton* scanButton() const { return scan_; }
    TavrinSecondaryButton* cancelButton() const { return cancel_; }

private:
    void applyTheme();

    TavrinEyebrow* title_;
    PlainTextBlock* total_;
    CleanerDiskRing* ring_;
    std::array<CleanerLegendRow*, 3> legend_{};
    TavrinPrimaryButton* scan_;
    TavrinSecondaryButton* cancel_;
    platform::Subscription environment_;
};
