#pragma once

#include "Platform/Published.h"

#include <QWidget>
#include <map>
#include <string>

class ClipboardImageCell;
class ClipboardMonitorService;
class QScrollArea;
class TavrinEmptyState;

// The images sub-tab of the notch's clipboard page: while recording is off,
// a one-line notice; then the grid of copied images, pinned first and each
// group newest first, in as many columns of 84 to 120 points as fit, or an
// empty state when there are none. Cells keep their state by the image's id
// while the list changes. Writes nothing itself. Main thread only; the
// service must outlive it.
class ZodizClipboardImagesView final : public QWidget {
    Q_OBJECT

public:
    static constexpr double minColumnWidth = 84;
    static constexpr double maxColumnWidth = 120;
    static constexpr double spacing = 8;

    explicit ZodizClipboardImagesView(ClipboardMonitorService& clipboardService, QWidget* parent = nullptr);
    ~ZodizClipboardImagesView() override;

    // Null while not shown.
    QWidget* recordingOffNotice() const { return notice_; }
    TavrinEmptyState* emptyState() const { return empty_; }
    QScrollArea* grid() const { return scroll_; }
    // In grid order.
    std::vector<ClipboardImageCell*> cells() const;
    ClipboardImageCell* cell(const std::string& id) const;
    // The columns for a grid `width` points wide and each one's width.
    static std::pair<int, double> columns(double width);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void placeCells();

    ClipboardMonitorService& clipboardService_;
    QWidget* notice_ = nullptr;
    TavrinEmptyState* empty_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* gridHost_ = nullptr;
    std::vector<std::pair<std::string, ClipboardImageCell*>> cells_;
    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
};
