#pragma once

#include "Features/Clipboard/Models/TextItem.h"
#include "Features/Clipboard/ViewModels/ZodizClipboardRules.h"
#include "Features/Clipboard/Views/ZodizClipboardRow.h"
#include "Platform/Published.h"
#include "Platform/RunLoop.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>

class ClipboardMonitorService;
class ClipboardUndoToast;
class QScrollArea;
class QVBoxLayout;
class TavrinBadge;
class TavrinEmptyState;
class TavrinEyebrow;
class TavrinSegmentedControlView;
class TavrinTextButton;
class TavrinTextField;
class ZodizClipboardImagesView;

// The clipboard page of the open notch: a header (the text and image
// sub-tabs with their totals when images are offered, else the number of
// matches; the search field, the pinned count and the clear button), then
// the matching texts pinned first and newest first, or the image grid, or
// an empty state; over its foot the undo toast of a pending removal.
//
// It keeps only view state: the search text, the sub-tab (back to texts
// whenever the page is hidden) and which entry is hovered, expanded and
// marked copied; everything shown comes from the service and redraws as it
// publishes. Every change goes through a service operation, none asks for
// confirmation. The copied mark goes 1.5 s after the copy that set it, on a
// timer the page owns: a newer copy takes the mark (and the timer) over.
// Copied texts and the search text are shown letter for letter.
//
// Of a long result only the first rows are built, and more as the user
// scrolls towards them (ClipboardLazyRows); rows are kept by the entry's id
// while the history changes. Hover, expansion and the copied mark restyle
// the one row they name: nothing is rebuilt for them.
// Main thread only; the service must outlive the page.
class ZodizClipboardView final : public QWidget {
    Q_OBJECT

public:
    using SubTab = ZodizClipboardRules::SubTab;
    // Opens a web address (the desktop's browser by default).
    using OpenLink = std::function<void(const std::string& url)>;

    explicit ZodizClipboardView(ClipboardMonitorService& clipboardService, QWidget* parent = nullptr);
    ~ZodizClipboardView() override;

    void setOpenLink(OpenLink openLink) { openLink_ = std::move(openLink); }

    // View state.
    const std::string& searchText() const { return searchText_; }
    void setSearchText(const std::string& text);
    SubTab activeSubTab() const { return activeSubTab_; }
    void setActiveSubTab(SubTab tab);
    const std::optional<std::string>& copiedItemID() const { return copiedItemID_; }
    const std::optional<std::string>& hoveredItemID() const { return hoveredItemID_; }
    const std::optional<std::string>& expandedItemID() const { return expandedItemID_; }
    void setHoveredItemID(std::optional<std::string> id);
    void setExpandedItemID(std::optional<std::string> id);

    // Derived values, worked out afresh each time.
    bool showsImagesTab() const;
    std::vector<TextItem> filteredItems() const;
    int pinnedCount() const;
    void performCopy(const TextItem& item);

    // What shows now; null when not shown.
    QWidget* header() const { return header_; }
    TavrinSegmentedControlView* segmentedControl() const { return segmented_; }
    TavrinEyebrow* eyebrow() const { return eyebrow_; }
    TavrinTextField* searchField() const { return search_; }
    TavrinBadge* pinnedBadge() const { return badge_; }
    TavrinTextButton* clearButton() const { return clear_; }
    TavrinEmptyState* emptyState() const { return empty_; }
    QScrollArea* textList() const { return list_; }
    ZodizClipboardImagesView* imagesView() const { return images_; }
    ClipboardUndoToast* undoToast() const { return toast_; }
    // The rows built now, in order: the first matches, more once scrolled to.
    std::vector<ZodizClipboardRow*> rows() const;
    ZodizClipboardRow* row(const std::string& id) const;

    QSize sizeHint() const override;

protected:
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Content { none, images, list, noMatches, empty };

    ZodizClipboardRow* clipboardRow(const TextItem& item);
    void scheduleRefresh();
    void refresh();
    void refreshHeader();
    void refreshContent();
    void refreshRows();
    void layOutRows();
    void extendRows();
    ZodizClipboardRow::State rowState(const std::string& id) const;
    void restyleRow(const std::optional<std::string>& id);
    void placeToast();
    void clearTexts();
    void clearImages();
    double now() const;

    ClipboardMonitorService& clipboardService_;
    OpenLink openLink_;
    std::string searchText_;
    std::optional<std::string> copiedItemID_;
    std::optional<std::string> hoveredItemID_;
    std::optional<std::string> expandedItemID_;
    SubTab activeSubTab_ = SubTab::text;

    QVBoxLayout* layout_ = nullptr;
    QWidget* header_ = nullptr;
    QWidget* leading_ = nullptr;
    TavrinSegmentedControlView* segmented_ = nullptr;
    // The totals the segments were built with.
    std::pair<std::size_t, std::size_t> segmentCounts_{0, 0};
    TavrinEyebrow* eyebrow_ = nullptr;
    TavrinTextField* search_ = nullptr;
    TavrinBadge* badge_ = nullptr;
    TavrinTextButton* clear_ = nullptr;
    TavrinTextButton* clearImages_ = nullptr;
    QWidget* contentHost_ = nullptr;
    Content content_ = Content::none;
    QPointer<QWidget> contentView_;
    TavrinEmptyState* empty_ = nullptr;
    QScrollArea* list_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    // The rows built, for the first `rowLimit_` matches at most.
    std::vector<std::pair<std::string, ZodizClipboardRow*>> rows_;
    std::size_t rowLimit_ = 0;
    // How many entries the last layout matched: a scroll step searches nothing again.
    std::size_t matchCount_ = 0;
    bool refreshingRows_ = false;
    bool rowsAgain_ = false;
    ZodizClipboardImagesView* images_ = nullptr;
    ClipboardUndoToast* toast_ = nullptr;

    platform::Timer copiedReset_;
    platform::Timer refresh_;
    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
};
