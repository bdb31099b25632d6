#pragma once

#include "Features/Cleaner/ViewModels/DiskCleanerDashboardRules.h"
#include "Platform/Published.h"

#include <QWidget>
#include <array>
#include <cstddef>

class DiskCleanerServiceProtocol;
class PlainTextBlock;
class QStackedLayout;
class SymbolImage;
class TavrinEmptyState;
class TavrinEyebrow;

// The compact cleaner summary under the notch page's buttons: how much the
// last scan found, in how many items and categories, the three largest
// categories on a card and a hint to review them; or, while a scan runs or
// without results, an empty state (scanning, a prompt to scan, or nothing
// to clean). It follows the service's finds and scanning flag, updating its
// pieces in place; the other states' blocks are built once and only shown
// or hidden, so the scanning spinner turns only while it is seen. The card
// lists as many of the three rows as the height allows whole. Main thread
// only; the service must outlive it.
class DiskCleanerDashboardView final : public QWidget {
    Q_OBJECT

public:
    using Body = DiskCleanerDashboardRules::Body;

    // `hasScannedAtLeastOnce` only tells an empty result after a scan from
    // no scan yet; the page that owns it passes every change on.
    DiskCleanerDashboardView(DiskCleanerServiceProtocol& cleanerService, bool hasScannedAtLeastOnce,
                             QWidget* parent = nullptr);
    ~DiskCleanerDashboardView() override;

    bool hasScannedAtLeastOnce() const { return hasScannedAtLeastOnce_; }
    void setHasScannedAtLeastOnce(bool hasScannedAtLeastOnce);

    Body body() const { return body_; }
    // The block of an empty body; null while the summary shows.
    TavrinEmptyState* emptyState() const;
    QWidget* summaryView() const { return summary_; }
    TavrinEyebrow* foundCaption() const { return found_; }
    PlainTextBlock* totalText() const { return total_; }
    PlainTextBlock* countsText() const { return counts_; }
    PlainTextBlock* reviewHint() const { return hint_; }
    QWidget* categoryCard() const { return card_; }

    class CategoryRow;
    // The rows the card shows now, in order, and the dividers between them.
    std::size_t shownRowCount() const;
    CategoryRow* row(std::size_t index) const { return rows_.at(index); }
    int shownDividerCount() const;
    // Hidden unless more categories than the card lists were found.
    PlainTextBlock* moreCategoriesText() const { return more_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void applyTheme();
    void fitTotal();
    // The height the category card may take.
    double cardRoom() const;

    DiskCleanerServiceProtocol& cleanerService_;
    bool hasScannedAtLeastOnce_ = false;
    Body body_ = Body::prompt;
    std::size_t categoryCount_ = 0;
    QStackedLayout* stack_ = nullptr;
    TavrinEmptyState* scanning_ = nullptr;
    TavrinEmptyState* prompt_ = nullptr;
    TavrinEmptyState* nothing_ = nullptr;
    QWidget* summary_ = nullptr;
    TavrinEyebrow* found_ = nullptr;
    PlainTextBlock* total_ = nullptr;
    PlainTextBlock* counts_ = nullptr;
    SymbolImage* hintIcon_ = nullptr;
    PlainTextBlock* hint_ = nullptr;
    QWidget* card_ = nullptr;
    std::array<CategoryRow*, DiskCleanerDashboardRules::kShownCategories> rows_{};
    // Above every row but the first, and above the count of the rest.
    std::array<QWidget*, DiskCleanerDashboardRules::kShownCategories> dividers_{};
    QWidget* moreRow_ = nullptr;
    PlainTextBlock* more_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};

// One category on the card: its symbol, its title (cut at the end when
// short of room) and its bytes, which never give way. Read as one element.
class DiskCleanerDashboardView::CategoryRow final : public QWidget {
    Q_OBJECT

public:
    explicit CategoryRow(QWidget* parent = nullptr);
    ~CategoryRow() override;

    void set(const DiskCleanerDashboardRules::CategoryTotal& total);
    void applyTheme();

    const DiskCleanerDashboardRules::CategoryTotal& total() const { return total_; }
    SymbolImage* icon() const { return icon_; }
    PlainTextBlock* title() const { return title_; }
    PlainTextBlock* bytes() const { return bytes_; }
    // The title and the bytes, as assistive tools read the row.
    QString label() const;

private:
    DiskCleanerDashboardRules::CategoryTotal total_;
    SymbolImage* icon_ = nullptr;
    PlainTextBlock* title_ = nullptr;
    PlainTextBlock* bytes_ = nullptr;
};
