#pragma once

#include "Features/Cleaner/ViewModels/CleanerDiskCardRules.h"
#include "Platform/Published.h"

#include <QWidget>
#include <array>
#include <cstddef>

class CleanerDiskRing;
class CleanerLegendRow;
class PlainTextBlock;

// The simple page's card about the home volume: its name and size, the
// disk ring with the free space in its centre and what the simple clean
// frees now as the accent arc, a legend of used, freeable and free space,
// and a note on what the simple view touches. It only reports: nothing in
// it answers the pointer. Main thread only.
class CleanerDiskCard final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 300;
    static constexpr int kRingSide = 216;
    static constexpr double kRingLineWidth = 18;

    explicit CleanerDiskCard(QWidget* parent = nullptr);
    ~CleanerDiskCard() override;

    // The same card again changes nothing (and starts no ring animation).
    void setCard(const CleanerDiskCardRules::Card& card);
    const CleanerDiskCardRules::Card& card() const { return card_; }

    PlainTextBlock* titleText() const { return title_; }
    // Hidden without a disk reading.
    PlainTextBlock* sizeText() const { return size_; }
    CleanerDiskRing* ring() const { return ring_; }
    // Used, freeable, free.
    CleanerLegendRow* legendRow(std::size_t index) const { return legend_.at(index); }
    PlainTextBlock* scopeNote() const { return scope_; }

private:
    void apply();
    void applyTheme();

    CleanerDiskCardRules::Card card_;
    bool applied_ = false;
    PlainTextBlock* title_ = nullptr;
    PlainTextBlock* size_ = nullptr;
    CleanerDiskRing* ring_ = nullptr;
    std::array<CleanerLegendRow*, 3> legend_{};
    PlainTextBlock* scope_ = nullptr;
    platform::Subscription environment_;
};
